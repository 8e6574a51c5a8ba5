#pragma once
// Runs a program as a child process and reports what the kernel accounted for it (wall time, CPU
// time, peak resident size) with what it printed on stdout. The process figures (start-up, memory)
// are measured this way, since they belong to a whole process.
#include <string>
#include <vector>

namespace bench {

struct ChildResult {
    bool started = false;
    int exitCode = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakRssMb = 0;
    std::string out;
};

// `extraEnvironment` holds NAME=VALUE entries added to (or replacing) this process's environment.
// Linux counts this process's own peak size into the child's (exec keeps it), so a peak size is only
// the child's when this process is the smaller.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {});

// The folder this executable lives in (the game binary is built beside the benchmark binary).
std::string ExecutableFolder();

// A virtual X server for the windowed figures: DISPLAY's when one is set, else an Xvfb started here
// and stopped with this object. `display()` is empty when neither is available.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& display() const { return display_; }

private:
    std::string display_;
    int pid_ = -1;
};

} // namespace bench
