/*
 * Prints one padded table row per finding, with its goal and verdict when a goal is given, then
 * every value again as one JSON object keyed by each finding's key.
 */
#include "report.h"

#include <cstdio>

namespace {
constexpr int kLabelWidth = 46;
constexpr int kValueWidth = 10;
constexpr int kUnitWidth = 6;

const char* verdict(const Finding& f) {
    // A goal with no verdict set still prints, with nothing after it.
    if (!f.met) return "";
    return *f.met ? "  met" : "  MISSED";
}
}  // namespace

void print_report(const std::vector<Finding>& findings) {
    for (const Finding& f : findings) {
        std::printf("%-*s %*.3f %-*s", kLabelWidth, f.label.c_str(), kValueWidth, f.value,
                    kUnitWidth, f.unit.c_str());
        if (!f.goal.empty()) std::printf("  goal: %s%s", f.goal.c_str(), verdict(f));
        std::printf("\n");
    }
    std::printf("{");
    // Only the first pair goes without a leading comma; %.6g keeps six significant digits, so
    // 16.666667 prints as 16.6667.
    for (size_t i = 0; i < findings.size(); ++i)
        std::printf("%s\"%s\":%.6g", i ? "," : "", findings[i].key.c_str(), findings[i].value);
    std::printf("}\n");
}
