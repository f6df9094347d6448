// Finding and reading the game's data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// No picture or sound of the game comes near this; anything bigger is refused unread.
inline constexpr uint64_t kMaxAssetFileBytes = 256ull << 20;

// A relative path is taken from `base_dir`; an absolute one is kept. Empty base: as given.
std::string resolve_asset_path(const std::string& base_dir, const std::string& path);

// Whether the file is there, or on its way (asset_arriving, platform.h).
bool asset_expected(const std::string& path);

// The whole file, or nothing if it is missing, unreadable, empty or over kMaxAssetFileBytes.
std::optional<std::vector<uint8_t>> read_asset_file(const std::string& path);
