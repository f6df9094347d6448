/*
 * Formats a file's last write time, moved from the file clock to system time and cut down to the
 * minute, as a date and a time of day.
 */
#include "replay/recording_date.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/utf8_path.h"

std::string recording_date(const std::string& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path_from_utf8(path), error);
    // Any filesystem error yields the empty string.
    if (error) return "";
    using namespace std::chrono;
    const auto when = floor<minutes>(file_clock::to_sys(written));
    // Splitting off the day leaves the time since midnight: 13:05 on a day prints as "13:05".
    const auto day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss time(when - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}
