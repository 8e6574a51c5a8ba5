/*
 * Hands RunSimulate one wrong argument at a time and checks that it refuses with exit code 2 and
 * says on stderr what is allowed. Each case takes default arguments and changes one field through
 * With, so the refusal comes from that field.
 */
#include "app/SimulateCommand.h"

#include <gtest/gtest.h>

namespace {

struct BadArgument {
    const char* name;
    app::SimulateArguments arguments;
    const char* allowed; // part of the message
};
class SimulateRefuses : public ::testing::TestWithParam<BadArgument> {};

TEST_P(SimulateRefuses, ABadArgumentSaysWhatIsAllowedAndExitsTwo) {
    ::testing::internal::CaptureStderr();
    const int code = app::RunSimulate(GetParam().arguments);
    // Reading the captured text also ends the capture, so it must follow the call and come exactly
    // once.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find(GetParam().allowed), std::string::npos) << said;
}

// Takes a plain function pointer, so the lambdas in the table must capture nothing.
app::SimulateArguments With(void (*change)(app::SimulateArguments&)) {
    app::SimulateArguments a;
    change(a);
    return a;
}

// 5-2 has the right form but breaks A <= B, and 20-25 goes past 24, so both meet the range
// message; a lone 0 meets the message about the form.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimulateRefuses,
    ::testing::Values(
        BadArgument{"backward_levels", With([](auto& a) { a.levels = "5-2"; }), "1 <= A <= B <= 24"},
        BadArgument{"level_past_the_last", With([](auto& a) { a.levels = "20-25"; }), "1 <= A <= B <= 24"},
        BadArgument{"level_zero", With([](auto& a) { a.levels = "0"; }), "levels are A-B or A"},
        BadArgument{"no_runs", With([](auto& a) { a.runs = "0"; }), "runs are a whole number from 1"},
        BadArgument{"runs_not_a_number", With([](auto& a) { a.runs = "ten"; }), "runs are a whole number from 1"},
        BadArgument{"unknown_skill", With([](auto& a) { a.skill = "strong,expert"; }), "weak, medium, strong, none"},
        BadArgument{"skill_above_one", With([](auto& a) { a.skill = "1.5"; }), "a number from 0 to 1"},
        BadArgument{"unknown_gun", With([](auto& a) { a.loadout = "ScarL,Bazooka"; }), "GUN,GUN with the guns M1911"},
        BadArgument{"no_workers", With([](auto& a) { a.jobs = "0"; }), "workers are a whole number from 1"},
        BadArgument{"seed_zero", With([](auto& a) { a.seed = "0"; }), "the seed is a whole number from 1"}),
    [](const ::testing::TestParamInfo<BadArgument>& info) { return std::string(info.param.name); });

} // namespace
