// The simulator plays real battles of the shipped content in worker processes.
#include "app/Simulator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SimulateReport.h"

namespace fs = std::filesystem;
using app::RunOutcome;
using app::SimulateReport;
using app::SimulationPlan;
using app::Simulator;

namespace {

// PRECINCT_CONTENT_DIR, when set, wins over the content folder in the source tree.
fs::path ShippedContent() {
    const char* dir = std::getenv("PRECINCT_CONTENT_DIR");
    return dir ? fs::path(dir) : fs::path(PRECINCT_SOURCE_DIR) / "content";
}

// Two levels by two skills by two runs make eight battles. Only the number of workers varies, so
// reports of two such plans can differ only through it.
SimulationPlan SmallPlan(int jobs) {
    SimulationPlan plan;
    plan.firstLevel = 1;
    plan.lastLevel = 2;
    plan.runs = 2;
    plan.seed = 3;
    plan.skills = {"strong", "none"};
    plan.contentDir = ShippedContent().string();
    plan.jobs = jobs;
    return plan;
}

std::string ReportOf(const SimulationPlan& plan) {
    SimulateReport report(plan, "content", Simulator::Run(plan, nullptr));
    nlohmann::json json = nlohmann::json::parse(report.Json(0.0));
    // The time a run took differs between equal plans, so it must go before the texts are
    // compared. The parsed object keeps its keys sorted, which makes the dump comparable.
    json.erase("wallClock");
    return json.dump();
}

// Several workers may finish their battles in any order, so equal reports mean that a result's
// place and content come from the plan and not from which worker was done first.
TEST(Simulator, TheReportIsTheSameOnOneWorkerAndOnSeveral) {
    const std::string one = ReportOf(SmallPlan(1));
    EXPECT_EQ(ReportOf(SmallPlan(3)), one);
    const nlohmann::json json = nlohmann::json::parse(one);
    ASSERT_EQ(json["results"].size(), 4u); // two skills by two levels
    for (const auto& row : json["results"]) {
        EXPECT_EQ(row["runResults"].size(), 2u);
        for (const auto& run : row["runResults"]) EXPECT_EQ(run["error"], "") << row.dump();
        // The strong bot wins the first levels; the idle officer loses them.
        EXPECT_EQ(row["wins"], row["skill"] == "strong" ? 2 : 0) << row.dump();
    }
    // Different runs meet different spawns.
    EXPECT_NE(json["results"][0]["runResults"][0]["trace"], json["results"][0]["runResults"][1]["trace"]);
}

// Plays level 3 three times with each folder, with the same seed and runs, so the content is the
// only difference. The drop must be strict: the shipped content has to win at least one run, or
// the test fails.
TEST(Simulator, ATougherZombieRowInACopiedContentFolderLowersTheWinRate) {
    // The process id keeps tests running at the same time out of each other's folder. A leftover
    // under the same name is removed first, because fs::copy throws on files that already exist.
    const fs::path copy = fs::temp_directory_path() / ("precinct-tougher-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(ShippedContent(), copy, fs::copy_options::recursive);
    const fs::path enemies = copy / "RawEnemyData.json";
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(enemies));
    for (auto& row : rows["rawEnemys"]) {
        row["HP"] = row["HP"].get<int>() * 4;
        row["Damage"] = row["Damage"].get<int>() * 3;
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the workers read it.
    std::ofstream(enemies) << rows.dump(2);

    SimulationPlan plan;
    plan.firstLevel = plan.lastLevel = 3;
    plan.runs = 3;
    plan.seed = 5;
    plan.jobs = 3;
    plan.contentDir = ShippedContent().string();
    const double shipped = SimulateReport(plan, "", Simulator::Run(plan, nullptr)).rows().at(0).winRate;
    plan.contentDir = copy.string();
    const double tougher = SimulateReport(plan, "", Simulator::Run(plan, nullptr)).rows().at(0).winRate;
    fs::remove_all(copy);
    EXPECT_LT(tougher, shipped);
}

// The first three checks change the run, the level and the base seed in turn, one at a time; the
// fourth asks for the same value from the same input. A base seed of 0 must also give a nonzero
// run seed.
TEST(Simulator, RunSeedsDifferByLevelAndRunAndAreNeverZero) {
    EXPECT_NE(Simulator::RunSeed(1, 1, 0), Simulator::RunSeed(1, 1, 1));
    EXPECT_NE(Simulator::RunSeed(1, 1, 0), Simulator::RunSeed(1, 2, 0));
    EXPECT_NE(Simulator::RunSeed(1, 1, 0), Simulator::RunSeed(2, 1, 0));
    EXPECT_EQ(Simulator::RunSeed(1, 4, 2), Simulator::RunSeed(1, 4, 2));
    for (std::uint32_t seed = 0; seed < 200; ++seed) EXPECT_NE(Simulator::RunSeed(seed, 1, 0), 0u);
}

struct PercentileCase {
    const char* name;
    std::vector<double> values;
    double p, expected;
};
class ReportPercentile : public ::testing::TestWithParam<PercentileCase> {};

// Nearest rank picks the value at place ceil(p * n) of the sorted list and never a value in
// between: the median of ten is the 5th, 5 and not 5.5, and for three values ceil(1.5) = 2 gives
// 20. The lists come unsorted, so Percentile has to order them itself. An empty list gives 0.
TEST_P(ReportPercentile, IsTheNearestRank) {
    EXPECT_DOUBLE_EQ(SimulateReport::Percentile(GetParam().values, GetParam().p), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ReportPercentile,
                         ::testing::Values(PercentileCase{"median_of_ten", {9, 1, 8, 2, 7, 3, 6, 4, 5, 10}, 0.5, 5},
                                           PercentileCase{"p90_of_ten", {9, 1, 8, 2, 7, 3, 6, 4, 5, 10}, 0.9, 9},
                                           PercentileCase{"median_of_three", {30, 10, 20}, 0.5, 20},
                                           PercentileCase{"p90_of_one", {42}, 0.9, 42},
                                           PercentileCase{"none", {}, 0.5, 0}),
                         [](const ::testing::TestParamInfo<PercentileCase>& info) { return std::string(info.param.name); });

TEST(SimulateReport, RowsSumUpTheirRunsAndTheChartHasALinePerSkill) {
    SimulationPlan plan;
    plan.firstLevel = plan.lastLevel = 4;
    plan.runs = 2;
    plan.skills = {"strong", "weak"};
    auto run = [](const char* skill, const char* outcome, double seconds, int shots, int hits, const char* trace) {
        RunOutcome r;
        r.skill = skill;
        r.level = 4;
        r.outcome = outcome;
        r.battleSeconds = seconds;
        r.shots = shots;
        r.hits = hits;
        r.trace = trace;
        return r;
    };
    // Strong fires 30 + 10 = 40 shots and hits 27 + 3 = 30, so its accuracy is 0.75 over all
    // shots, where the mean of the two runs (0.9 and 0.3) would be 0.6. Shots are a mean per run,
    // 40 / 2 = 20, and the median of 80 and 120 is the lower one.
    SimulateReport report(plan, "c", {run("strong", "win", 80, 30, 27, "a"), run("strong", "lose", 120, 10, 3, "b"),
                                      run("weak", "none", 600, 0, 0, "c"), run("weak", "lose", 50, 20, 5, "d")});
    ASSERT_EQ(report.rows().size(), 2u);
    const app::LevelRow& strong = report.rows()[0];
    EXPECT_EQ(strong.wins, 1);
    EXPECT_DOUBLE_EQ(strong.winRate, 0.5);
    EXPECT_DOUBLE_EQ(strong.accuracy, 30.0 / 40.0);
    EXPECT_DOUBLE_EQ(strong.shots, 20.0);
    EXPECT_DOUBLE_EQ(strong.medianSeconds, 80.0);
    // Weak's run with the outcome "none" counts as unfinished; its other run is a loss.
    EXPECT_EQ(report.rows()[1].unfinished, 1);
    const std::string svg = report.Svg();
    const std::regex line("<polyline");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), line), std::sregex_iterator()), 4);
    // The padding between the columns is part of the match, so a change to the table's widths
    // fails here too.
    EXPECT_NE(report.Table().find("strong      4  1/2"), std::string::npos) << report.Table();
}

} // namespace
