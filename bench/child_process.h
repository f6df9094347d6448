// Runs a measuring child process and collects its "name value" lines, each with the time it
// arrived.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChildResult {
    double started_s = 0;  // just before the process was spawned
    bool exited_cleanly = false;
    std::map<std::string, double> values;        // the last value of each name
    std::map<std::string, double> first_seen_s;  // when each name first arrived
};

// `program` with `args`, the environment plus `extra_env` ("NAME=value" each). Standard error
// is passed through.
ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env = {});

// The folder of the running program, where its sibling programs and the assets live.
std::string own_dir();
