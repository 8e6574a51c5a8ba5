/*
 * Feeds SoakCheck made-up series of battle samples and checks which findings pass. Steady builds a
 * series that passes every check; the table damages it in one way at a time and names the check
 * that must fail, if one must, while the others still pass. The remaining tests cover short
 * series, the wording of a failure, and the trend fit that tells growth from the swing of a second
 * quantity.
 */
#include "app/SoakCheck.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

using namespace app;

namespace {

// A soak that levelled off: the same objects outside the pools after every battle, one pool
// within its need, and a heap of 20 MB that swings with the pool's copies (500 pooled objects,
// 4 KB each, more on every third battle) around a flat line.
std::vector<SoakSample> Steady(int battles = 40) {
    std::vector<SoakSample> samples;
    for (int i = 0; i < battles; ++i) {
        SoakSample s;
        s.battle = i + 1;
        s.level = i % 4 + 1;
        s.skill = "strong";
        s.outcome = i % 5 == 4 ? "lose" : "win";
        s.pooledObjects = 500 + (i % 3 == 2 ? 300 : 0);
        s.pooledComponents = 2 * s.pooledObjects;
        // The pooled share is added to a fixed 600, so the total swings between 1100 and 1400
        // while the count outside the pools stays at 600.
        s.objects = 600 + s.pooledObjects;
        s.components = 900 + s.pooledComponents;
        // The pools move the heap by 300 * 4096 = 1228800 bytes and every second battle adds
        // 20000; neither part grows with i.
        s.heap = 20u * 1024 * 1024 + static_cast<std::size_t>(s.pooledObjects) * 4096 + (i % 2) * 20000;
        s.pools.push_back({"Zombie1", 8, 0, 6, 8, 5, 20});
        samples.push_back(s);
    }
    return samples;
}

struct FaultCase {
    const char* name;
    std::function<void(std::vector<SoakSample>&)> fault;
    const char* failingCheck;   // nullptr: every check passes
};
[[maybe_unused]] void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SoakChecks : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SoakChecks, FailExactlyTheCheckTheFaultBreaks) {
    std::vector<SoakSample> samples = Steady();
    // A nullptr row makes an empty std::function, which must not be called; the series then stays
    // as Steady built it.
    if (GetParam().fault) GetParam().fault(samples);
    for (const SoakFinding& f : SoakCheck::Run(samples, SoakTolerance{})) {
        // Both directions count: the named check has to fail, and a second check that fails along
        // with it is an error too.
        const bool shouldFail = GetParam().failingCheck && f.check == GetParam().failingCheck;
        EXPECT_EQ(f.passed, !shouldFail) << f.check << ": " << f.detail;
    }
}

// The object leak adds i / 10, only 3 objects by battle 40, and must still be caught. The steady
// heap growth reaches 39 * 24576 = 958464 bytes; the early one stops at 655360 from battle 11 on
// and passes.
INSTANTIATE_TEST_SUITE_P(
    Series, SoakChecks,
    ::testing::Values(
        FaultCase{"a_levelled_soak_passes", nullptr, nullptr},
        FaultCase{"the_first_battle_before_the_first_advertisement_may_hold_less",
                  [](auto& s) { s[0].objects -= 17; }, nullptr},
        FaultCase{"a_battle_not_over_fails",
                  [](auto& s) { s[7].outcome = "none"; }, "every battle ended"},
        FaultCase{"an_object_left_behind_every_tenth_battle_fails",
                  [](auto& s) { for (std::size_t i = 0; i < s.size(); ++i) s[i].objects += static_cast<int>(i / 10); },
                  "no object left behind"},
        FaultCase{"a_component_left_behind_once_fails",
                  [](auto& s) { for (std::size_t i = 30; i < s.size(); ++i) s[i].components += 1; },
                  "no object left behind"},
        FaultCase{"a_pool_larger_than_its_peak_and_its_fill_fails",
                  [](auto& s) { s[12].pools[0].size = 9; }, "no pool beyond its need"},
        FaultCase{"a_pool_filled_ahead_of_need_passes",
                  [](auto& s) { s[12].pools.push_back({"Blood", 5, 0, 1, 1, 5, 1}); }, nullptr},
        FaultCase{"a_copy_that_gathers_objects_while_reused_fails",
                  [](auto& s) { for (std::size_t i = 25; i < s.size(); ++i) s[i].pools[0].largestCopy = 21; },
                  "no pool beyond its need"},
        FaultCase{"a_heap_that_grows_24_kb_a_battle_fails",
                  [](auto& s) { for (std::size_t i = 0; i < s.size(); ++i) s[i].heap += i * 24576; },
                  "the heap stopped growing"},
        FaultCase{"a_heap_that_grew_early_and_then_levelled_passes",
                  [](auto& s) { for (std::size_t i = 0; i < s.size(); ++i) s[i].heap += std::min<std::size_t>(i, 10) * 65536; },
                  nullptr}),
    testsupport::CaseName{});

// Four battles are the fewest that can show a plateau: the same steady series fails with three.
TEST(SoakChecksEdges, TooFewBattlesOrNoneFailRatherThanPass) {
    for (const SoakFinding& f : SoakCheck::Run({}, SoakTolerance{})) EXPECT_FALSE(f.passed) << f.check;
    EXPECT_FALSE(SoakCheck::HeapPlateau(Steady(3), SoakTolerance{}).passed) << "three battles show no plateau";
    EXPECT_TRUE(SoakCheck::HeapPlateau(Steady(4), SoakTolerance{}).passed);
}

TEST(SoakChecksEdges, TheFailureNamesTheBattleAndWhatGrew) {
    std::vector<SoakSample> samples = Steady();
    // Index 20 is battle 21, and 20 % 4 + 1 puts it on level 1, as the message must say.
    samples[20].pools[0].size = 11;
    const SoakFinding pools = SoakCheck::PoolsWithinNeed(samples);
    EXPECT_NE(pools.detail.find("battle 21 (level 1, strong)"), std::string::npos) << pools.detail;
    EXPECT_NE(pools.detail.find("Zombie1 holds 11 copies"), std::string::npos) << pools.detail;
}

// The series is exactly 100 + 2 * i + 50 * z, with z repeating 0, 2, 4, 1, 3, so the fit must give
// back 2 and 50.
TEST(SoakTrend, SeparatesGrowthFromTheCovariatesShareAndIgnoresACovariateThatDoesNotVary) {
    std::vector<double> ys, swinging, flat;
    for (int i = 0; i < 30; ++i) {
        const double z = (i * 7) % 5;
        swinging.push_back(z);
        flat.push_back(3.0);
        ys.push_back(100.0 + 2.0 * i + 50.0 * z);
    }
    const SoakCheck::Fit fit = SoakCheck::Trend(ys, swinging);
    EXPECT_NEAR(fit.perStep, 2.0, 1e-9);
    EXPECT_NEAR(fit.perUnit, 50.0, 1e-9);
    // Over these 30 steps z leans slightly upward with i, which lifts the bare slope to about
    // 2.67.
    EXPECT_GT(std::abs(SoakCheck::Trend(ys).perStep - 2.0), 0.01) << "the bare slope mistakes the swing for growth";
    std::vector<double> line;
    for (int i = 0; i < 30; ++i) line.push_back(5.0 - 0.5 * i);
    EXPECT_NEAR(SoakCheck::Trend(line, flat).perStep, -0.5, 1e-9);
    // A covariate that never varies has no share to measure: it gets 0, and the slope is fitted as
    // if it were absent.
    EXPECT_EQ(SoakCheck::Trend(line, flat).perUnit, 0.0);
    EXPECT_EQ(SoakCheck::Trend({42.0}).perStep, 0.0);
}

} // namespace
