// The benchmark's findings: a table for people, then one JSON line for tools.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Finding {
    std::string key;    // the JSON name
    std::string label;  // the table's wording
    double value = 0;
    std::string unit;
    std::string goal;         // in words, empty when there is none
    std::optional<bool> met;  // whether the goal is met, when there is one
};

void print_report(const std::vector<Finding>& findings);
