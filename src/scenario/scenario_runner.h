// Runs a scenario through the real game code against the scripted kit.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "kit/media/picture_language.h"
#include "scenario/scenario_file.h"

// Exit statuses of the runner.
inline constexpr int kScenarioRanToEnd = 0;
inline constexpr int kScenarioRandomMismatch = 1;
inline constexpr int kScenarioBadFile = 2;
inline constexpr int kScenarioOutputFailed = 3;

// The most a run prints: a run that would print more (some 25 000 frames dumped whole) stops
// there with kScenarioOutputFailed, as one whose output cannot be written (a full disk) does.
inline constexpr long long kMaxScenarioOutput = 64LL * 1024 * 1024;

// What went wrong with a queued random result: its line, the draw, the n's, the frame.
void describe_random_failure(std::ostream& err, const RandomExpectationFailed& f);

// Prints the JSON Lines of the run on `out` (at most `max_output` bytes), problems on `err`;
// returns the exit status.
// `asset_dir` is where screenshots read the real pictures from, in `language`.
int run_scenario(const Scenario& s, std::ostream& out, std::ostream& err,
                 const std::string& asset_dir,
                 PictureLanguage language = PictureLanguage::Japanese,
                 long long max_output = kMaxScenarioOutput);
// Reads the scenario first; a bad file (or a screenshot path outside the current folder)
// runs nothing.
int run_scenario_file(std::istream& in, std::ostream& out, std::ostream& err,
                      const std::string& asset_dir);
// The same for the file `name` ("-": standard input), screenshots in `language`.
int run_scenario_file(const std::string& name, std::ostream& out, std::ostream& err,
                      const std::string& asset_dir,
                      PictureLanguage language = PictureLanguage::Japanese);
