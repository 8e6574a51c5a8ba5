/*
 * Adds the soak subcommand to the command line and carries it out, from parsed arguments to an
 * exit code. AddSoakCommand binds each option to a SoakArguments owned by the caller, which must
 * still exist when the command line is parsed; RunSoak then reads the filled struct. SoakRun plays
 * the battles and calls back after each one, so table rows appear while the soak goes on. When it
 * succeeds, the samples feed the CSV, the pool list, the summary and SoakCheck, whose findings
 * decide the verdict.
 */
#include "app/SoakCommand.h"

#include <chrono>
#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/BattleBot.h"
#include "app/CommandValues.h"
#include "app/SoakCheck.h"
#include "app/SoakRun.h"
#include "engine/core/ProcessMemory.h"
#include "engine/log/Log.h"

namespace app {
namespace {

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The column widths here are matched by hand to the format in PrintRow, so the two change
// together.
void PrintHeader() {
    std::printf("battle level skill  road        result   time kills  objects comps | outside pools:  objects comps"
                " | pools  heap MB   RSS MB  warn err\n");
}

// The two columns under "outside pools" are differences: 1200 live objects of which 900 are pooled
// print as 300.
void PrintRow(const SoakSample& s) {
    std::printf("%6d %5d %-6s %-11s %-6s %6.1f %5d %8d %5d |               %8d %5d | %5zu %8.2f %8.2f %5d %3d\n",
                s.battle, s.level, s.skill.c_str(), SoakRouteName(s.route), s.outcome.c_str(), s.seconds, s.kills,
                s.objects, s.components, s.objects - s.pooledObjects, s.components - s.pooledComponents, s.pools.size(),
                Megabytes(s.heap), Megabytes(s.rss), s.warnings, s.errors);
    if (!s.firstProblem.empty()) std::printf("       first: %s\n", s.firstProblem.c_str());
    // Output to a pipe or a file is usually buffered in blocks; the flush lets a long soak be
    // followed row by row.
    std::fflush(stdout);
}

// Each pool as the last battle left it.
void PrintPools(const SoakSample& last) {
    std::printf("\npools after the last battle (copies held; the most in use at once since the pool was made; filled ahead to):\n");
    for (const SoakPoolSample& p : last.pools)
        std::printf("  %-32s %4d held %4d peak %4d ahead\n", p.name.c_str(), p.size, p.peakInUseEver, p.reserved);
}

// Needs at least one sample, because it reads front() and back(). RunSoak gets here only after
// Play succeeded, and --battles starts at 1.
void PrintSummary(const std::vector<SoakSample>& samples) {
    int wins = 0, losses = 0, warnings = 0, errors = 0;
    for (const SoakSample& s : samples) {
        // Each comparison adds 0 or 1. A battle that ended as "none" counts in neither sum, so 5
        // battles may read as 3 won and 1 lost.
        wins += s.outcome == "win";
        losses += s.outcome == "lose";
        warnings += s.warnings;
        errors += s.errors;
    }
    std::printf("\n%zu battles: %d won, %d lost; %d warnings and %d errors logged; RSS %.1f MB after the first, "
                "%.1f MB after the last\n",
                samples.size(), wins, losses, warnings, errors, Megabytes(samples.front().rss), Megabytes(samples.back().rss));
}

bool WriteCsv(const std::string& path, const std::vector<SoakSample>& samples) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    // The names follow the order of the values written below; heap and rss are in bytes here, not
    // megabytes as in the table.
    std::fprintf(out, "battle,level,skill,road,result,seconds,kills,objects,components,pooled_objects,pooled_components,"
                      "pools,pool_copies,heap,rss,warnings,errors\n");
    for (const SoakSample& s : samples) {
        int copies = 0;
        for (const SoakPoolSample& p : s.pools) copies += p.size;
        std::fprintf(out, "%d,%d,%s,%s,%s,%.2f,%d,%d,%d,%d,%d,%zu,%d,%zu,%zu,%d,%d\n", s.battle, s.level, s.skill.c_str(),
                     SoakRouteName(s.route), s.outcome.c_str(), s.seconds, s.kills, s.objects, s.components,
                     s.pooledObjects, s.pooledComponents, s.pools.size(), copies, s.heap, s.rss, s.warnings, s.errors);
    }
    // Closing writes out what is still buffered, so an error may first show here and makes the
    // result false.
    return std::fclose(out) == 0;
}

} // namespace

CLI::App* AddSoakCommand(CLI::App& cli, SoakArguments& a) {
    CLI::App* command = cli.add_subcommand(
        "soak", "play many battles in one process and check that nothing leaks, pools stay in need and memory stops growing");
    command->add_option("--battles", a.battles, "battles to play (default 200)")->check(CLI::Range(1, 100000));
    command->add_option("--seed", a.seed, "seed of the game's and the bot's draws (default 1)")
        ->check(CLI::Range(1u, 4294967295u));
    // CLI11 takes an empty string as acceptance and other text as the error message. The numbers
    // read here are dropped and RunSoak parses the text again. The upper bound is left open
    // because the content is not loaded yet; SoakRun::Play compares the range with the real level
    // count.
    command->add_option("--levels", a.levels, "levels A-B or A (default: every level)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int first = 0, last = 0;
                return ReadLevelRange(text, std::numeric_limits<int>::max(), first, last) ? std::string() : "'" + text + "' is not A-B with 1 <= A <= B";
            },
            "A-B"));
    command->add_option("--skills", a.skills, "the bot's skills, a comma list (default weak,medium,strong,0.1,0.5,0.8; none stands idle)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The first bad entry refuses the whole list and is named in the message; "none"
                // is let through without asking ParseSkill.
                for (const std::string& skill : SplitCommas(text))
                    if (skill != "none" && !BattleBot::ParseSkill(skill))
                        return "'" + skill + "' is no skill: use weak, medium, strong, none or a number from 0 to 1";
                return std::string();
            },
            "SKILLS"));
    command->add_option("--content", a.contentDir, "content folder (default: the one the game reads)")
        ->check(CLI::ExistingDirectory);
    command->add_option("--csv", a.csv, "also write each battle's figures to this CSV file");
    return command;
}

int RunSoak(const SoakArguments& a) {
    SoakOptions options;
    options.battles = a.battles;
    options.seed = a.seed;
    options.skills = SplitCommas(a.skills);
    options.contentDir = a.contentDir;
    // Without --levels the options keep 1 and 0, which Play reads as level 1 to the content's
    // last; "3-5" gives 3 and 5.
    if (!a.levels.empty()) ReadLevelRange(a.levels, std::numeric_limits<int>::max(), options.firstLevel, options.lastLevel);
    // Real time for the whole soak, whereas a row's seconds are game time, counted in frames by
    // SoakRun.
    const auto began = std::chrono::steady_clock::now();
    engine::Log::SetEcho(false); // every battle logs; the table says what matters
    SoakRun run(options);
    const bool played = run.Play([](const SoakSample& s) {
        if (s.battle == 1) PrintHeader();
        PrintRow(s);
    });
    // Switched back before the result is looked at, so both the failed and the finished run leave
    // the echo on.
    engine::Log::SetEcho(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // A run that stopped early gets no CSV, summary or checks, even if some battles were played
    // and their rows printed.
    if (!played) {
        std::fprintf(stderr, "precinct soak: %s\n", run.error().c_str());
        return 2;
    }
    // A reference into run, which therefore has to stay in scope until the last line is printed.
    const std::vector<SoakSample>& samples = run.samples();
    if (!a.csv.empty() && !WriteCsv(a.csv, samples)) std::fprintf(stderr, "precinct soak: cannot write %s\n", a.csv.c_str());
    PrintPools(samples.back());
    PrintSummary(samples);
    std::vector<SoakFinding> findings = SoakCheck::Run(samples, SoakTolerance{});
    // With LeakSanitizer in the build: anything no longer reachable once the session is gone.
    if (const auto leaked = engine::ProcessMemory::LeaksNow())
        findings.push_back({"LeakSanitizer found no leak", !*leaked,
                            *leaked ? "see its report above" : "checked after the session ended"});
    // One failed finding keeps this false, yet the loop goes on so that each finding is printed.
    bool passed = true;
    std::printf("\n");
    for (const SoakFinding& f : findings) {
        std::printf("%s  %s: %s\n", f.passed ? "pass" : "FAIL", f.check.c_str(), f.detail.c_str());
        passed = passed && f.passed;
    }
    std::printf("soak: %s, %zu battles in %.0f s\n", passed ? "passed" : "FAILED", samples.size(), seconds);
    return passed ? 0 : 1;
}

} // namespace app
