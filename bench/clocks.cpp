/*
 * Reads POSIX clocks, getrusage and /proc/self/status, and returns each as a double in seconds or
 * bytes.
 */
#include "clocks.h"

#include <sys/resource.h>
#include <time.h>

#include <fstream>
#include <string>

namespace {

constexpr double kNsPerSecond = 1e9;
constexpr double kUsPerSecond = 1e6;
constexpr double kBytesPerKiB = 1024;

double read_clock(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / kNsPerSecond;
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / kUsPerSecond;
}

}  // namespace

double wall_seconds() { return read_clock(CLOCK_MONOTONIC); }
double thread_cpu_seconds() { return read_clock(CLOCK_THREAD_CPUTIME_ID); }

// Adds user and system time; RUSAGE_SELF covers every thread of this process but not its children.
double process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// VmHWM rather than getrusage: the kernel's ru_maxrss also counts the image a process had
// before it called exec.
double peak_resident_bytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kib = 0;
    // Each status line begins with a key; for any other key the rest of its line is skipped, up to
    // 1024 characters. VmHWM is given in kB, hence the multiply, and without that line the result
    // is 0.
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kib;
            break;
        }
        status.ignore(1 << 10, '\n');
    }
    return kib * kBytesPerKiB;
}
