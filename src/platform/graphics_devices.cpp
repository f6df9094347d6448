/*
 * Looks under the device folder for dri entries named card* or renderD*, or for nvidia* or dxg*
 * entries in the folder itself; true on the first found.
 */
#include "platform/graphics_devices.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

bool has_entry_named(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    // A missing or unreadable folder ends the loop and counts as no entry.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().starts_with(prefix)) return true;
    return false;
}

}  // namespace

bool graphics_device_under(const std::string& device_folder) {
    const std::filesystem::path dev(device_folder);
    return has_entry_named(dev / "dri", "card") || has_entry_named(dev / "dri", "renderD") ||
           has_entry_named(dev, "nvidia") || has_entry_named(dev, "dxg");
}
