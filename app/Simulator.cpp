/*
 * Expands a plan into a flat list of tasks and plays each in a forked child, with a limited number
 * alive at once. A child sends its outcome back through a pipe as one line of JSON. Run gathers
 * the pieces with poll, and Finished decodes them or builds an error outcome if the child left
 * nothing usable. The task's index selects the result slot, so the finishing order has no effect
 * on the returned order. If a child cannot be started, the parent plays that task itself.
 */
#include "app/Simulator.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "core/PlayerProfile.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"

namespace app {
namespace {

// The loading scene and the menu come before the battle: the run's time bound adds them.
constexpr double kBeforeBattle = 60.0;

// The index is the task's place both in the task list and in the outcomes.
struct Task {
    size_t index;
    std::string skill;
    int level;
    int run;
};

std::vector<Task> Tasks(const SimulationPlan& plan) {
    std::vector<Task> tasks;
    // This nesting defines the plan order. With 2 skills, levels 1-3 and 10 runs, the second
    // skill's level 2, run 4 has index 30 + 10 + 4 = 44.
    for (const std::string& skill : plan.skills)
        for (int level = plan.firstLevel; level <= plan.lastLevel; ++level)
            for (int run = 0; run < plan.runs; ++run) tasks.push_back({tasks.size(), skill, level, run});
    return tasks;
}

nlohmann::json ToJson(const RunOutcome& r) {
    return {{"skill", r.skill}, {"level", r.level}, {"run", r.run}, {"seed", r.seed}, {"outcome", r.outcome},
            {"battleSeconds", r.battleSeconds}, {"hp", r.hp}, {"shots", r.shots}, {"hits", r.hits},
            {"kicks", r.kicks}, {"reloads", r.reloads}, {"swaps", r.swaps}, {"money", r.money},
            {"trace", r.trace}, {"error", r.error}};
}

// The keys must match those of ToJson. A missing key or a wrong type throws, and Finished then
// reports the run as one without an outcome.
RunOutcome FromJson(const nlohmann::json& j) {
    RunOutcome r;
    r.skill = j.at("skill");
    r.level = j.at("level");
    r.run = j.at("run");
    r.seed = j.at("seed");
    r.outcome = j.at("outcome");
    r.battleSeconds = j.at("battleSeconds");
    r.hp = j.at("hp");
    r.shots = j.at("shots");
    r.hits = j.at("hits");
    r.kicks = j.at("kicks");
    r.reloads = j.at("reloads");
    r.swaps = j.at("swaps");
    r.money = j.at("money");
    r.trace = j.at("trace");
    r.error = j.at("error");
    return r;
}

// Owns the read end of the pipe and the duty to wait for the child. Finished discharges both, so
// it must be called exactly once per worker.
struct Worker {
    pid_t pid;
    int fd;
    size_t task;
    std::string output;
};

// In the child: play, write the outcome as one JSON line, leave without unwinding the parent's state.
[[noreturn]] void ChildPlays(const SimulationPlan& plan, const Task& task, int fd) {
    // Redirects only the child's own descriptors, so the game's output does not mix with the
    // parent's.
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
    }
    engine::Log::SetEcho(false);
    const RunOutcome outcome = Simulator::PlayOne(plan, task.skill, task.level, task.run);
    const std::string line = ToJson(outcome).dump() + "\n";
    size_t written = 0;
    // A write may take only part of the line, so the loop continues from where it stopped. If it
    // fails, the parent gets cut-off JSON or nothing, which Finished turns into an error.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    // The status is 0 even for a run that failed to start, since its error travels inside the
    // JSON.
    std::_Exit(0);
}

bool Spawn(const SimulationPlan& plan, const Task& task, std::vector<Worker>& workers) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // Text still in stdio buffers would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ChildPlays(plan, task, fds[1]);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, so reading yields end of file once the child is
    // gone. It also keeps children forked later from inheriting that end and holding the pipe
    // open.
    workers.push_back({pid, fds[0], task.index, {}});
    return true;
}

// Called after end of file, so the wait is for a child that is finishing, and it also clears the
// zombie. Output that parses is accepted whatever the exit status; the status only words the
// error.
RunOutcome Finished(Worker& w, const Task& task, std::uint32_t seed) {
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    ::close(w.fd);
    try {
        if (!w.output.empty()) return FromJson(nlohmann::json::parse(w.output));
    } catch (const nlohmann::json::exception&) {
    }
    RunOutcome failed;
    failed.skill = task.skill;
    failed.level = task.level;
    failed.run = task.run;
    failed.seed = seed;
    failed.error = WIFSIGNALED(status) ? "the run died of signal " + std::to_string(WTERMSIG(status))
                                       : "the run ended without an outcome";
    return failed;
}

} // namespace

// Seed 1, level 2, run 3 start as 0x100020003. The parts stay apart while level and run are below
// 65536. The skill is deliberately absent from the mix.
std::uint32_t Simulator::RunSeed(std::uint32_t seed, int level, int run) {
    // splitmix64 of the three numbers: neighbouring runs get unrelated seeds.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(level) << 16) ^
                      static_cast<std::uint64_t>(run);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const auto s = static_cast<std::uint32_t>(z);
    return s == 0 ? 1u : s; // 0 would ask for a seed from the clock
}

RunOutcome Simulator::PlayOne(const SimulationPlan& plan, const std::string& skill, int level, int run) {
    RunOutcome outcome;
    outcome.skill = skill;
    outcome.level = level;
    outcome.run = run;
    outcome.seed = RunSeed(plan.seed, level, run);
    // mkdtemp overwrites the X's in place, so this must be a writable array, and folder points
    // into it.
    char pattern[] = "/tmp/precinct-simulate-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    if (!folder) {
        outcome.error = "no temporary data folder";
        return outcome;
    }
    PlayOptions options;
    options.headless = true;
    options.level = level;
    options.bot = skill;
    options.seed = outcome.seed;
    // With the default limit this is 60 + 600 = 660 seconds.
    options.seconds = kBeforeBattle + plan.battleLimit;
    options.dataDir = folder;
    options.contentDir = plan.contentDir;
    options.loadout = plan.loadout;
    {
        // The inner block destroys the session before its data folder is removed.
        GameSession session(options);
        std::string error;
        if (!session.Start(error)) {
            outcome.error = error;
        } else {
            while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
            }
            const engine::RunResult r = engine::Automation::Result();
            outcome.outcome = r.outcome;
            outcome.hp = r.hp;
            outcome.money = r.money - PlayerProfile::kDefaultMoney;
            // Time is counted in fixed steps rather than read from a clock, so a slow machine
            // reports the same figure.
            outcome.battleSeconds = static_cast<double>(engine::Trace::frames()) * engine::HeadlessDriver::kDefaultStep;
            outcome.shots = engine::Trace::Count("shot");
            outcome.hits = engine::Trace::Count("hit");
            outcome.kicks = engine::Trace::Count("kick");
            outcome.reloads = engine::Trace::Count("reload");
            outcome.swaps = engine::Trace::Count("swap");
            outcome.trace = engine::Trace::HashText();
            outcome.error = session.error();
            session.Finish();
        }
    }
    // Passing an error code makes a failed removal go unnoticed instead of throwing away the
    // outcome.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return outcome;
}

std::vector<RunOutcome> Simulator::Run(const SimulationPlan& plan, const std::function<void(int, int)>& progress) {
    const std::vector<Task> tasks = Tasks(plan);
    std::vector<RunOutcome> outcomes(tasks.size());
    std::vector<Worker> workers;
    size_t next = 0;
    int done = 0;
    // With 0 jobs no worker would ever start and the loop below would not end.
    const size_t jobs = static_cast<size_t>(plan.jobs > 0 ? plan.jobs : 1);
    while (done < static_cast<int>(tasks.size())) {
        while (workers.size() < jobs && next < tasks.size()) {
            if (!Spawn(plan, tasks[next], workers)) {
                // No process to spare: play it here (the results are the same).
                outcomes[next] = PlayOne(plan, tasks[next].skill, tasks[next].level, tasks[next].run);
                ++done;
                if (progress) progress(done, static_cast<int>(tasks.size()));
            }
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Worker& w : workers) fds.push_back({w.fd, POLLIN, 0});
        // Happens when the last tasks were played in this process. Polling nothing without a
        // timeout would block forever.
        if (fds.empty()) continue;
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        // Going backwards lets erase shift only entries already handled, so fds[i] and workers[i]
        // still belong together.
        for (size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            char buffer[4096];
            // One read per round, which does not block because poll reported the descriptor.
            // Remaining data is picked up next round; only end of file or a read error completes
            // the run.
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.output.append(buffer, static_cast<size_t>(n));
                continue;
            }
            const Task& task = tasks[w.task];
            outcomes[w.task] = Finished(w, task, RunSeed(plan.seed, task.level, task.run));
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
            ++done;
            if (progress) progress(done, static_cast<int>(tasks.size()));
        }
    }
    return outcomes;
}

} // namespace app
