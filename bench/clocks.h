// The clocks the benchmark reads, in seconds.
#pragma once

// Steady wall-clock time.
double wall_seconds();
// CPU time of the calling thread.
double thread_cpu_seconds();
// CPU time of the whole process, every thread, user and system.
double process_cpu_seconds();
// The highest resident set size of this process so far, in bytes.
double peak_resident_bytes();
