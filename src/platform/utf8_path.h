// Paths travel through the game as UTF-8 strings ("画像/aka.bmp", a folder named by the user).
// A filesystem path made from a plain std::string takes it in the system's narrow encoding,
// which on Windows is a code page, not UTF-8: these two go through char8_t instead, the same on
// every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path path_from_utf8(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);
