/*
 * Resolves asset paths against a base folder and reads whole asset files into memory, refusing
 * empty or oversized files before reading them.
 */
#include "kit/media/asset_file.h"

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "platform/utf8_path.h"

std::string resolve_asset_path(const std::string& base_dir, const std::string& path) {
    const std::filesystem::path p = path_from_utf8(path);
    if (base_dir.empty() || p.is_absolute()) return path;
    return utf8_of(path_from_utf8(base_dir) / p);
}

bool asset_expected(const std::string& path) {
    std::error_code error;
    // The error_code overload keeps a missing or unreachable file from throwing; such a file just
    // counts as not there.
    return std::filesystem::is_regular_file(path_from_utf8(path), error) || asset_arriving(path);
}

std::optional<std::vector<uint8_t>> read_asset_file(const std::string& path) {
    const std::filesystem::path file = path_from_utf8(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory. A
    // short read afterwards still yields nothing.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size > kMaxAssetFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}
