#include "scenario/shot_paths.h"

#include <filesystem>

#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {
// Whether `path` is `folder` or lies below it (both in canonical form).
bool inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}
}  // namespace

std::string shot_path_problem(const std::string& path, const std::string& folder) {
    const fs::path p = path_from_utf8(path);
    if (p.empty()) return "an empty path";
    if (p.has_root_path()) return "an absolute path";
    for (const fs::path& part : p)
        if (part == "..") return "a path with '..'";
    std::error_code error;
    const fs::path base = fs::weakly_canonical(path_from_utf8(folder), error);
    if (error) return "the current folder cannot be read";
    // Every step of the way that exists is followed through its links and must stay inside;
    // a link to nothing would have the file made wherever it points.
    fs::path step = base;
    for (const fs::path& part : p) {
        step /= part;
        const fs::file_status status = fs::symlink_status(step, error);
        if (status.type() == fs::file_type::not_found) break;
        if (error) return "a path that cannot be followed";
        if (fs::is_symlink(status) && !fs::exists(step, error)) return "a symbolic link to nothing";
        const fs::path real = fs::canonical(step, error);
        if (error) return "a path that cannot be followed";
        if (!inside(real, base)) return "a path leading out of the current folder";
    }
    if (fs::weakly_canonical(base / p, error) == base) return "a path naming the folder itself";
    return "";
}

bool check_shot_paths(const Scenario& s, std::string& error) {
    for (const ScenarioShot& shot : s.shots) {
        const std::string problem = shot_path_problem(shot.path, ".");
        if (!problem.empty()) {
            error = "line " + std::to_string(shot.line) + ": shot " + problem +
                    " (screenshots go to relative paths inside the current folder)";
            return false;
        }
    }
    return true;
}
