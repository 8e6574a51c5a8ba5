/*
 * Feeds the idler a sequence of loop passes and checks on which of them it reports idling. The
 * answer depends on earlier passes, so each case is a whole sequence run through one instance: the
 * first paused pass still runs a frame, later ones idle, and a pending quit runs frames again.
 */
#include "engine/platform/PauseIdler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The two inputs of one loop pass and the answer Idle must give for them.
struct Pass {
    bool paused;
    bool quitPending;
    bool idles;
};

struct IdlerCase {
    std::string name;
    std::vector<Pass> passes;
};

class PauseIdlerTest : public testing::TestWithParam<IdlerCase> {};

TEST_P(PauseIdlerTest, RunsTheFramesTheGameNeedsAndSleepsOtherwise) {
    engine::PauseIdler idler;
    const auto& passes = GetParam().passes;
    for (size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(idler.Idle(passes[i].paused, passes[i].quitPending), passes[i].idles) << "pass " << i;
}

// Case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Loop, PauseIdlerTest,
    testing::Values(
        IdlerCase{"FocusedNeverIdles", {{false, false, false}, {false, false, false}, {false, false, false}}},
        // One frame hears the pause, then the loop sleeps until the window is back.
        IdlerCase{"PausedIdlesAfterOneFrame",
                  {{false, false, false}, {true, false, false}, {true, false, true}, {true, false, true},
                   {false, false, false}}},
        // A second pause needs its own frame.
        IdlerCase{"EveryPauseIsHeard",
                  {{true, false, false}, {true, false, true}, {false, false, false}, {true, false, false},
                   {true, false, true}}},
        // Closing a minimised window still quits.
        IdlerCase{"AQuitRunsFramesWhilePaused", {{true, false, false}, {true, false, true}, {true, true, false}}}),
    [](const testing::TestParamInfo<IdlerCase>& info) { return info.param.name; });

} // namespace
