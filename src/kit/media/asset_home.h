// Where the game's pictures and sounds live: beside the program in a build folder, or in the
// share folder of the prefix the program is installed in.
#pragma once

#include <string>

// The folder that relative asset paths ("画像/...", "サウンド/...") are taken from:
// `program_dir` itself if it holds "画像" or "サウンド"; else the installed share folder
// found from `program_dir` (<prefix>/games/../share/garubondo), if that holds them; else
// `program_dir`, where the loads then fail and the game runs without them. The share folder is
// found relative to the program, so a prefix moved elsewhere still works. An empty
// `program_dir` (unknown) stays empty: paths are then taken as given.
std::string find_asset_home(const std::string& program_dir);
