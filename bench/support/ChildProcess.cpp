/*
 * Starts other programs and collects what they used and printed. RunChild builds the argument and
 * environment arrays, spawns the program with its stdout on a pipe, reads that pipe to its end and
 * only then reaps the child for its exit status and resource usage. VirtualDisplay also uses a
 * pipe, but to learn which display number the X server it forked has taken, and it keeps the
 * process id so that its destructor can stop the server.
 */
#include "bench/support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// An inherited entry is left out when `extra` names the same variable, so the child sees one
// value: DISPLAY=:5 in `extra` removes an inherited DISPLAY=:0 and is appended at the end.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            if (x.substr(0, x.find('=')) == name) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers lead into the strings themselves, so `strings` must outlive the result and stay
// unchanged. The closing null is how exec finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

} // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    ChildResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = Environment(extraEnvironment);
    auto argp = Pointers(args);
    auto envp = Pointers(env);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    // The first argument is used as a path, with no search through PATH, so `argv` must hold at
    // least that one entry.
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;
    char buffer[4096];
    // The pipe is drained before the wait: a child that prints more than the pipe holds would
    // otherwise block on its write while we wait for it to exit. The read ends only when no write
    // end is open, which is why ours is closed above.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    // wait4 fills this for the child it reaps, not as a sum over the children run earlier.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // the kernel counts in KiB
    // A child ended by a signal gives -1, as one that never ran does; `started` tells the two
    // apart.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

VirtualDisplay::VirtualDisplay() {
    if (const char* set = std::getenv("DISPLAY"); set && *set) {
        display_ = set;
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::dup2(quiet, STDOUT_FILENO);
        // The pipe's write end stays open across exec, so Xvfb can be given its number to report
        // on.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        return;
    }
    // Xvfb writes the display number it took once it accepts connections.
    char number[16] = {};
    // Blocks until Xvfb reports. If exec fails, the child's exit closes the last write end, the
    // read returns 0 and the display stays empty.
    const ssize_t n = ::read(fds[0], number, sizeof number - 1);
    ::close(fds[0]);
    // The trailing newline is cut off: "99\n" is read as 3 bytes, 2 are kept, and the display is
    // ":99".
    if (n > 0) display_ = ":" + std::string(number, static_cast<size_t>(n - (number[n - 1] == '\n')));
}

VirtualDisplay::~VirtualDisplay() {
    // The id is still -1 when DISPLAY was already set, so a server we did not start is left alone;
    // kill with -1 would signal every process we may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace bench
