// Where a scenario may have the runner write a screenshot. A scenario may come from anyone
// (a recording sent with a bug report), so reading one must not write where its author
// chooses: only a relative path that stays inside the current folder is taken.
#pragma once

#include <string>

#include "scenario/scenario_file.h"

// "" when `path` names a file inside `folder`: relative, no `..`, and no symbolic link on
// the way leading out of it. Otherwise what is wrong with it.
std::string shot_path_problem(const std::string& path, const std::string& folder);

// Checks every `shot` of the scenario against the current folder; false with
// "line N: ..." in `error` at the first bad one.
bool check_shot_paths(const Scenario& s, std::string& error);
