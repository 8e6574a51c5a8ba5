/*
 * Runs the simulate subcommand from argument text to written report. AddSimulateCommand binds the
 * options to a SimulateArguments, and RunSimulate loads the content, has Plan check the text and
 * turn it into a SimulationPlan, passes that to the simulator with a Progress callback, then
 * prints a table and writes two files. Bad input ends in Refuse before any battle is played.
 */
#include "app/SimulateCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sched.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "app/BattleBot.h"
#include "app/BotLoadout.h"
#include "app/ContentDirectory.h"
#include "app/CommandValues.h"
#include "app/ContentHash.h"
#include "app/SimulateReport.h"
#include "app/Simulator.h"
#include "core/ContentLoader.h"

namespace app {
namespace {

// Messages go to stderr, which keeps stdout for the table and summary. The returned 2 is handed on
// as the result of RunSimulate.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "precinct simulate: %s\n", message.c_str());
    return 2;
}

// The cores this process may run on (taskset and containers narrow them).
int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // Used when the affinity call fails or gives an empty set. hardware_concurrency may return 0
    // when the count is unknown, so at least one is enforced.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The plan from the arguments, or the reason one is refused.
std::optional<SimulationPlan> Plan(const SimulateArguments& a, int levelCount, std::string& error) {
    SimulationPlan plan;
    const std::string levels = "levels are A-B or A with 1 <= A <= B <= " + std::to_string(levelCount);
    if (!ReadLevelRange(a.levels, levelCount, plan.firstLevel, plan.lastLevel)) {
        error = "--levels " + a.levels + ": " + levels;
        return std::nullopt;
    }
    long long value = 0;
    if (!ReadWholeNumber(a.runs, 1, 100000, value)) {
        error = "--runs " + a.runs + ": runs are a whole number from 1 to 100000";
        return std::nullopt;
    }
    plan.runs = static_cast<int>(value);
    // The upper limit is the largest 32-bit unsigned value, so the cast below loses nothing.
    if (!ReadWholeNumber(a.seed, 1, 4294967295ll, value)) {
        error = "--seed " + a.seed + ": the seed is a whole number from 1 to 4294967295";
        return std::nullopt;
    }
    plan.seed = static_cast<std::uint32_t>(value);
    plan.skills = SplitCommas(a.skill);
    // One bad entry refuses the whole list. "none" is let through separately, ahead of ParseSkill.
    for (const std::string& skill : plan.skills) {
        if (skill != "none" && !BattleBot::ParseSkill(skill)) {
            error = "--skill " + a.skill + ": skills are weak, medium, strong, none or a number from 0 to 1, "
                    "one or a comma list";
            return std::nullopt;
        }
    }
    // Parsed here only as a check; the plan carries the text itself. The message left in `error`
    // is then put behind the option's name.
    if (!BotLoadout::Parse(a.loadout, error)) {
        error = "--loadout " + a.loadout + ": " + error;
        return std::nullopt;
    }
    plan.loadout = a.loadout;
    const int cores = AvailableCores();
    if (a.jobs.empty()) {
        plan.jobs = cores;
    } else if (ReadWholeNumber(a.jobs, 1, 1024, value)) {
        plan.jobs = static_cast<int>(value);
    } else {
        error = "--jobs " + a.jobs + ": workers are a whole number from 1 to 1024";
        return std::nullopt;
    }
    plan.contentDir = a.contentDir;
    return plan;
}

// A bar that redraws itself on a terminal; a plain line at each tenth otherwise.
class Progress {
public:
    Progress() : terminal_(::isatty(STDERR_FILENO) != 0) {}
    // `total` must be above zero, as both branches divide by it. With 30 of 120 runs done, 30 * 40
    // / 120 fills 10 of the 40 places.
    void operator()(int done, int total) {
        if (terminal_) {
            constexpr int kWidth = 40;
            const int filled = done * kWidth / total;
            std::fprintf(stderr, "\r[%s%s] %d/%d runs", std::string(static_cast<size_t>(filled), '#').c_str(),
                         std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
            if (done == total) std::fprintf(stderr, "\n");
        } else if (done * 10 / total != shown_ || done == total) {
            shown_ = done * 10 / total;
            std::fprintf(stderr, "simulate: %d/%d runs\n", done, total);
        }
        std::fflush(stderr);
    }

private:
    bool terminal_;
    int shown_ = 0;
};

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

// The options keep references to the fields of `a` and fill them during parsing, so `a` must
// outlive that. Values stay text here, which lets Plan word the refusals and tell an empty --jobs
// from a given one.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateArguments& a) {
    CLI::App* command = cli.add_subcommand("simulate", "play levels headless with the bot and report the balance");
    command->add_option("--levels", a.levels, "levels A-B (or one level A), counted from 1");
    command->add_option("--runs", a.runs, "battles per level and skill");
    command->add_option("--seed", a.seed, "seed the runs' seeds are made from");
    command->add_option("--skill", a.skill, "weak, medium, strong, none or a number in [0,1]; a comma list for several");
    command->add_option("--loadout", a.loadout, "best, profile, or GUN,GUN");
    command->add_option("--content", a.contentDir, "content folder (default: the one the game reads)");
    command->add_option("--jobs", a.jobs, "worker processes (default: one per core)");
    command->add_option("--out", a.outDir, "folder for simulate-report.json and simulate-report.svg");
    return command;
}

int RunSimulate(const SimulateArguments& arguments) {
    const std::filesystem::path content = ResolveContentDirectory(arguments.contentDir);
    const ContentLoadResult loaded = ContentLoader::Load(content);
    if (!loaded.ok()) return Refuse("the content in " + content.string() + " is not valid (see precinct validate)");
    std::string error;
    // Content has to be loaded first, because its level count is the upper bound for --levels.
    auto plan = Plan(arguments, static_cast<int>(loaded.assets->levelData.levels.size()), error);
    if (!plan) return Refuse(error);
    plan->contentDir = content.string();
    std::error_code ec;
    // The error code keeps a failure from throwing; the check below decides. Doing this before the
    // battles means a bad folder is refused before time is spent on them.
    std::filesystem::create_directories(arguments.outDir, ec);
    if (!std::filesystem::is_directory(arguments.outDir)) return Refuse("--out " + arguments.outDir + ": not a folder");

    const auto start = std::chrono::steady_clock::now();
    Progress progress;
    // Passed by reference so that the calls update this one object and its shown_ value instead of
    // a copy's.
    std::vector<RunOutcome> outcomes = Simulator::Run(*plan, std::ref(progress));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const SimulateReport report(*plan, HashText(HashContentDirectory(content)), std::move(outcomes));
    std::printf("%s", report.Table().c_str());
    const std::filesystem::path out(arguments.outDir);
    // If the first file fails, the second is not tried. The table is already printed by then, so
    // the results are still on stdout when the command ends with 2.
    const bool written = WriteFile(out / "simulate-report.json", report.Json(wall)) &&
                         WriteFile(out / "simulate-report.svg", report.Svg());
    // Each report row stands for plan->runs battles, so 6 rows at 100 runs give 600.
    std::printf("%d runs on %d workers in %.1f s; wrote %s and %s\n", static_cast<int>(report.rows().size()) * plan->runs,
                plan->jobs, wall, (out / "simulate-report.json").string().c_str(),
                (out / "simulate-report.svg").string().c_str());
    if (!written) return Refuse("could not write the report to " + arguments.outDir);
    return 0;
}

} // namespace app
