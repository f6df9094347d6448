#include "bench_kit.h"

#include "clocks.h"

int BenchKit::clear_screen() {
    ++frame_;
    frame_cpu_start_s_ = thread_cpu_seconds();
    return inner().clear_screen();
}

int BenchKit::process_messages() {
    const int result = inner().process_messages();
    if (finished_) return -1;
    if (result == 0 && before_step_) before_step_(frame_);
    return result;
}

int BenchKit::present() {
    // The wait for the frame's time sleeps, so this counts the showing of the frame alone.
    const int result = inner().present();
    const double work_cpu_s = thread_cpu_seconds() - frame_cpu_start_s_;
    if (presented_) presented_(FrameSample{frame_, wall_seconds(), work_cpu_s});
    return result;
}

int BenchKit::read_keys(unsigned char table[kKeyTableSize]) {
    const int result = inner().read_keys(table);
    // The sample taken at the end of frame f is the one frame f + 1 reads.
    if (keys_) keys_(frame_ + 1, table);
    return result;
}
