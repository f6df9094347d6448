/*
 * Spawns a program with posix_spawn, with its standard output sent into a pipe, and collects the
 * child's lines while checking whether it has exited. The child's environment is a copy of the
 * parent's with extra entries appended. LineReader buffers partial reads until a newline and
 * passes each whole line to take_line; all lines from one read get the same arrival time. A run
 * counts as clean only when the child exits normally with EXIT_SUCCESS; a failed pipe or spawn
 * returns the default result, which is not clean.
 */
#include "child_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "clocks.h"

extern char** environ;

namespace {

constexpr size_t kReadChunk = 4096;
// How long to wait for output before looking whether the child has ended.
constexpr int kPollMs = 50;

// The pointers point into the strings, so those must outlive the array and not be resized; the
// trailing nullptr ends the argv or envp list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// values keeps the last value of each name, while emplace leaves first_seen_s at the name's first
// arrival. A name with no number is stored as 0, and blank lines are skipped.
void take_line(const std::string& line, double at_s, ChildResult& result) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name)) return;
    double value = 0;
    in >> value;
    result.values[name] = value;
    result.first_seen_s.emplace(name, at_s);
}

// The child's lines, each taken with the time it arrived.
class LineReader {
public:
    LineReader(int fd, ChildResult& result) : fd_(fd), result_(result) {}

    // Waits up to `timeout_ms` for output and takes it; false if none came.
    bool read_ready(int timeout_ms) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout, an error, or a wake-up without POLLIN, such as a hang-up alone, counts as no
        // output.
        if (poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN)) return false;
        char chunk[kReadChunk];
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        // Zero means end of file: every writer has closed the pipe.
        if (got <= 0) return false;
        const double at_s = wall_seconds();
        pending_.append(chunk, static_cast<size_t>(got));
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            take_line(pending_.substr(0, end), at_s, result_);
            pending_.erase(0, end + 1);
        }
        return true;
    }

private:
    int fd_;
    ChildResult& result_;
    std::string pending_;
};

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env) {
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    env_strings.insert(env_strings.end(), extra_env.begin(), extra_env.end());
    auto argv = pointers(argv_strings);
    auto envp = pointers(env_strings);

    ChildResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    result.started_s = wall_seconds();
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read sees end of file once the child, and anything
    // it started, have closed theirs.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }

    // Read until the child has ended and its output is drained: whatever it started may hold
    // the pipe open for longer (a session bus, say).
    LineReader lines(out[0], result);
    int status = 0;
    bool ended = false;
    while (!ended) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        // Once the child has ended, a zero timeout drains whatever is still buffered without
        // waiting.
        while (lines.read_ready(ended ? 0 : kPollMs)) {
        }
    }
    close(out[0]);
    result.exited_cleanly = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    return result;
}

std::string own_dir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}
