#include "kit/media/asset_file.h"

#include <filesystem>
#include <fstream>

std::string resolve_asset_path(const std::string& base_dir, const std::string& path) {
    const std::filesystem::path p(path);
    if (base_dir.empty() || p.is_absolute()) return path;
    return (std::filesystem::path(base_dir) / p).string();
}

std::optional<std::vector<uint8_t>> read_asset_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxAssetFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}
