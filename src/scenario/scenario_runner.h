// Runs a scenario through the real game code against the recording kit.
#pragma once

#include <istream>
#include <ostream>

#include "scenario/scenario_file.h"

// Exit statuses of the runner.
inline constexpr int kScenarioRanToEnd = 0;
inline constexpr int kScenarioRandomMismatch = 1;
inline constexpr int kScenarioBadFile = 2;

// Prints the JSON Lines of the run on `out`, problems on `err`; returns the exit status.
// `asset_dir` is where screenshots read the real pictures from.
int run_scenario(const Scenario& s, std::ostream& out, std::ostream& err,
                 const std::string& asset_dir);
// Reads the scenario first; a bad file runs nothing.
int run_scenario_file(std::istream& in, std::ostream& out, std::ostream& err,
                      const std::string& asset_dir);
