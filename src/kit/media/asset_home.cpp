/*
 * Picks the asset folder by probing for either asset subfolder, first beside the program and then
 * at the share path relative to it.
 */
#include "kit/media/asset_home.h"

#include <filesystem>

#include "platform/utf8_path.h"

#ifndef GARUBONDO_ASSETS_FROM_PROGRAM
#error "the build defines GARUBONDO_ASSETS_FROM_PROGRAM, the share folder seen from the program's"
#endif

namespace {

bool holds_assets(const std::filesystem::path& dir) {
    std::error_code ignored;
    return std::filesystem::is_directory(dir / u8"画像", ignored) ||
           std::filesystem::is_directory(dir / u8"サウンド", ignored);
}

}  // namespace

std::string find_asset_home(const std::string& program_dir) {
    if (program_dir.empty()) return program_dir;
    const std::filesystem::path beside = path_from_utf8(program_dir);
    if (holds_assets(beside)) return program_dir;
    // lexically_normal folds the ".." in the relative path without touching the disk, so the
    // returned path is tidy even when it does not exist.
    const auto installed = (beside / GARUBONDO_ASSETS_FROM_PROGRAM).lexically_normal();
    return holds_assets(installed) ? utf8_of(installed) : program_dir;
}
