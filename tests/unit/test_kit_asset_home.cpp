// Where the game finds its pictures and sounds: beside the program (a build folder), or in the
// share folder of the prefix it is installed in, wherever that prefix has been moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/media/asset_home.h"
#include "test_kit_fixtures.h"

namespace {

namespace fs = std::filesystem;
using kit_fixtures::ScratchDir;

enum class Home { BesideProgram, InstalledShare };

struct Layout {
    const char* name;
    std::vector<std::string> beside;     // folders beside the program
    std::vector<std::string> installed;  // folders in the prefix's share folder
    std::vector<std::string> files_beside;
    Home expected;
};

// A prefix laid out as `cmake --install` lays it out, the program's folder as SDL names it
// (with a trailing slash).
struct InstalledTree {
    explicit InstalledTree(const fs::path& prefix)
        : programs(prefix / GARUBONDO_INSTALL_PROGRAMS), share(prefix / GARUBONDO_INSTALL_ASSETS) {
        fs::create_directories(programs);
    }
    std::string program_dir() const { return programs.string() + "/"; }
    fs::path programs, share;
};

class AssetHome : public testing::TestWithParam<Layout> {};

TEST_P(AssetHome, IsWhereverTheFoldersAre) {
    const Layout& layout = GetParam();
    ScratchDir dir;
    const InstalledTree tree(fs::path(dir.path()) / "prefix");
    for (const auto& folder : layout.beside) fs::create_directories(tree.programs / folder);
    for (const auto& folder : layout.installed) fs::create_directories(tree.share / folder);
    for (const auto& file : layout.files_beside)
        dir.write(fs::relative(tree.programs / file, dir.path()).string(), {1});

    const std::string home = find_asset_home(tree.program_dir());
    if (layout.expected == Home::BesideProgram) {
        EXPECT_EQ(home, tree.program_dir());
    } else {
        EXPECT_EQ(fs::path(home), tree.share);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetHome,
    testing::Values(
        Layout{"build_folder", {"画像", "サウンド"}, {}, {}, Home::BesideProgram},
        Layout{"beside_wins_over_installed", {"画像", "サウンド"}, {"画像", "サウンド"}, {},
               Home::BesideProgram},
        Layout{"one_folder_beside_is_enough", {"サウンド"}, {"画像", "サウンド"}, {},
               Home::BesideProgram},
        Layout{"installed", {}, {"画像", "サウンド"}, {}, Home::InstalledShare},
        Layout{"installed_pictures_only", {}, {"画像"}, {}, Home::InstalledShare},
        Layout{"file_named_like_the_folder_beside", {}, {"画像", "サウンド"}, {"画像"},
               Home::InstalledShare},
        // Nowhere: the program's own folder, where every load fails and the game goes on.
        Layout{"nowhere", {}, {}, {}, Home::BesideProgram}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(AssetHomeMoved, FollowsAPrefixMovedElsewhere) {
    ScratchDir dir;
    const fs::path first = fs::path(dir.path()) / "usr";
    const fs::path moved = fs::path(dir.path()) / "opt" / "game";
    fs::create_directories(InstalledTree(first).share / "画像");
    fs::create_directories(moved.parent_path());
    fs::rename(first, moved);
    const InstalledTree tree(moved);
    EXPECT_EQ(fs::path(find_asset_home(tree.program_dir())), tree.share);
}

TEST(AssetHomeUnknown, AnUnknownProgramFolderLeavesPathsAsGiven) {
    EXPECT_EQ(find_asset_home(""), "");
}

}  // namespace
