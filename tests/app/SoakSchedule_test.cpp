/*
 * Checks the order in which a soak goes through levels and skills, and the road it takes between
 * battles. Walk reports each battle's outcome to Advance and compares the road, level and skill
 * that follow. Advance moves the schedule on, so each step depends on those before it.
 */
#include "app/SoakSchedule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace app;

namespace {

struct Step {
    std::string outcome;   // of the battle that ends
    SoakRoute route;       // the road to the next one
    int level;
    std::string skill;
};

void Walk(SoakSchedule& schedule, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(SoakRouteName(schedule.Advance(s.outcome)), std::string(SoakRouteName(s.route))) << "step " << i;
        EXPECT_EQ(schedule.Current().level, s.level) << "step " << i;
        EXPECT_EQ(schedule.Current().skill, s.skill) << "step " << i;
        // The road Advance returned must also be the one the schedule keeps.
        EXPECT_EQ(schedule.route(), s.route) << "step " << i;
    }
}

// After the last skill the list starts again, at the first level of the range.
TEST(SoakSchedule, WinsGoOnThroughTheLevelsAndPastTheLastToTheNextSkill) {
    SoakSchedule schedule(2, 4, {"weak", "strong"});
    EXPECT_EQ(schedule.Current().level, 2);
    EXPECT_EQ(schedule.route(), SoakRoute::Start);
    Walk(schedule, {{"win", SoakRoute::Next, 3, "weak"},
                    {"win", SoakRoute::Next, 4, "weak"},
                    // Next would lead to level 5, outside the range: that battle is left from the pause panel.
                    {"win", SoakRoute::PauseHome, 2, "strong"},
                    {"win", SoakRoute::Next, 3, "strong"},
                    {"win", SoakRoute::Next, 4, "strong"},
                    {"win", SoakRoute::PauseHome, 2, "weak"}});
}

// A lost retry does not count towards the next third loss: after it come two losses that go home,
// and only the one after those is tried again.
TEST(SoakSchedule, LossesGoHomeAndEveryThirdIsTriedAgainOnce) {
    SoakSchedule schedule(1, 3, {"none"});
    Walk(schedule, {{"lose", SoakRoute::Home, 2, "none"},
                    {"lose", SoakRoute::Home, 3, "none"},
                    {"lose", SoakRoute::TryAgain, 3, "none"},
                    // A lost retry is not tried a second time.
                    {"lose", SoakRoute::Home, 1, "none"},
                    {"win", SoakRoute::Next, 2, "none"},
                    {"lose", SoakRoute::Home, 3, "none"},
                    {"lose", SoakRoute::Home, 1, "none"},
                    {"lose", SoakRoute::TryAgain, 1, "none"},
                    {"win", SoakRoute::Next, 2, "none"}});
}

TEST(SoakSchedule, ABattleNotOverIsLeftFromThePausePanel) {
    SoakSchedule schedule(1, 24, {"medium"});
    Walk(schedule, {{"none", SoakRoute::PauseHome, 2, "medium"}});
}

} // namespace
