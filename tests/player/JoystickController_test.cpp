// Walking the battle officer with the desktop keys (the same path as the stick): speeds by
// direction, the blocked forward step and the map's bounds.
#include <cmath>

#include <gtest/gtest.h>

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "core/TutorialProfile.h"
#include "player/JoystickController.h"
#include "support/PoliceWorld.h"

namespace {

// Walks the officer by queued key events. Hold presses keys and steps one frame, and Velocity
// reads what the controller gave the rigidbody. Nothing in Hold lets a key go, so a test that
// changes direction has to release the old keys itself.
class JoystickControllerTest : public PoliceWorld {
protected:
    // Releases all four walking keys, whether held or not, because Input is reached through static
    // functions and a key left down could carry over into the next test.
    ~JoystickControllerTest() override {
        for (const char* key : {"W", "A", "S", "D"}) engine::Input::QueueKey(key, false);
    }
    void Hold(std::initializer_list<const char*> keys) {
        for (const char* key : keys) engine::Input::QueueKey(key, true);
        driver.Step(1);
    }
    Vec3 Velocity() const { return police()->joystickController->rigidbody->velocity(); }
};

TEST_F(JoystickControllerTest, ForwardIsFullSpeedBackIsHalfAndAZombieInTheFrontBoxStopsOnlyTheForwardStep) {
    StartQuietBattle();
    const int speed = police()->playerData.Speed;
    ASSERT_EQ(speed, 8);
    Hold({"D", "W"});
    // Two keys push the stick to its rim on the diagonal, as far as a finger could.
    const float diagonal = static_cast<float>(speed) / std::sqrt(2.0f);
    // 8 / sqrt(2) is about 5.66 on each axis, which keeps the total speed at 8. D gives the
    // positive z part and W the negative x part.
    EXPECT_LT(glm::distance(Velocity(), Vec3(-diagonal, 0, diagonal)), 1e-4f)
        << "right walks toward the zombies, up across the map";
    EXPECT_TRUE(police()->joystickController->IsRun);

    SpawnAt(EnemyType::Zombie1, police()->transform().position() + Vec3(0, 0, 6));
    RunFrames(2);
    // Only z falls to 0. x stays at 5.66 and does not grow to 8, so the blocked part of the speed
    // is not handed to the sidestep.
    EXPECT_LT(glm::distance(Velocity(), Vec3(-diagonal, 0, 0)), 1e-4f) << "blocked ahead, still free to sidestep";

    // Without these releases D and W would still be down together with A, and the velocity would
    // not be the plain backward one.
    for (const char* key : {"D", "W"}) engine::Input::QueueKey(key, false);
    Hold({"A"});
    // speed is an int, so this is an integer division: -8 / 2 = -4 exactly, which the check for 8
    // above guarantees. The zombie ahead does not hold up the way back.
    EXPECT_EQ(Velocity(), Vec3(0, 0, -speed / 2));
}

TEST_F(JoystickControllerTest, TheFirstReleaseOfTheStickCompletesItsTutorialStepAndTheOfficerIdlesAfterAMoment) {
    StartQuietBattle();
    TutorialProfile& tutorial = manager->PlayerProfile()->tutorialProfile;
    ASSERT_FALSE(tutorial.CheckStepDone(TutorialStepType::JoyStickRotate));
    JoystickController* stick = police()->joystickController;
    // The running state is set by hand, so DisableStateMove can be tested as the release without
    // any input.
    stick->IsRun = true;
    stick->DisableStateMove();
    EXPECT_TRUE(tutorial.CheckStepDone(TutorialStepType::JoyStickRotate));
    EXPECT_FALSE(stick->IsRun);
    EXPECT_TRUE(stick->crtSetIdleAnim.IsRunning());
    // 0.4 s is just past the delay of 0.35 s, so the idle routine, seen running right after the
    // release, must have ended by now.
    RunSeconds(0.4f);
    EXPECT_FALSE(stick->crtSetIdleAnim.IsRunning()) << "back to idle 0.35 s after the release";
}

// Listens on the event bus next to the game's own listeners and counts how often the event is
// raised.
struct ReloadCounter {
    void On(const AmmunitionOutEvent&) { ++count; }
    int count = 0;
};

TEST_F(JoystickControllerTest, LettingGoOfTheKeysDuringAReloadLeavesItRunningAsTheStickWould) {
    StartQuietBattle();
    ReloadCounter reloads;
    auto& bus = Corvane::Core::Runtime::EventManager::EventManager::Instance();
    using Corvane::Core::Runtime::EventManager::EventDelegate;
    bus.AddListener(EventDelegate<AmmunitionOutEvent>::Of<&ReloadCounter::On>(&reloads));
    Hold({"A"});
    bus.Raise(AmmunitionOutEvent());
    ASSERT_TRUE(police()->isReload);
    // Lets the reload run for some frames, so the key is released in the middle of it.
    RunFrames(10);
    engine::Input::QueueKey("A", false);
    driver.Step(1);
    EXPECT_EQ(Velocity(), Vec3(0.0f)) << "he stops with the keys, as with the stick";
    EXPECT_FALSE(police()->joystickController->IsRun);
    // done tells whether the reload came to its end within 4 seconds; a release that broke it off
    // or started it anew would not be caught by this alone, hence the count.
    const bool done = RunSeconds(4.0f, [&] { return !police()->isReload; });
    // The delegate was bound to the address of the local reloads, so the bus has to let go of it
    // before the test returns.
    bus.RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&ReloadCounter::On>(&reloads));
    EXPECT_TRUE(done);
    // The one event counted is the test's own Raise.
    EXPECT_EQ(reloads.count, 1) << "the release asked for no second reload";
}

struct ClampCase {
    const char* name;
    Vec3 start;
    Vec3 expected;  // z < 0: the map's end
};
[[maybe_unused]] void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class JoystickControllerClamp : public JoystickControllerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(JoystickControllerClamp, TheOfficerStaysInsideTheMap) {
    const ClampCase& c = GetParam();
    StartQuietBattle();
    const float end = controller->mapController()->GetPositionEndMap().z;
    // Guards the table: z 90 has to lie inside the map, or the cases that expect it unchanged
    // would be clamped to the end.
    ASSERT_GT(end, 100.0f);
    // Puts the officer straight at the start point, even outside the map; the single step that
    // follows has to bring him back.
    police()->transform().SetPosition(c.start);
    driver.Step(1);
    // The end of the map is known only once the battle runs, so the table holds -1 in its place
    // and the real z is filled in here.
    const Vec3 expected(c.expected.x, c.expected.y, c.expected.z < 0 ? end : c.expected.z);
    EXPECT_EQ(police()->transform().position(), expected);
}

// The cases fix the bounds at x 0 to 16 and z 76 to the map's end: x -3 becomes 0, x 20 becomes 16
// and z 60 becomes 76. The corner case is outside on both axes at once, so each has to be clamped
// without regard to the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickControllerClamp,
    ::testing::Values(ClampCase{"Inside", {8, 0, 90}, {8, 0, 90}}, ClampCase{"LeftEdge", {-3, 0, 90}, {0, 0, 90}},
                      ClampCase{"RightEdge", {20, 0, 90}, {16, 0, 90}}, ClampCase{"Behind", {8, 0, 60}, {8, 0, 76}},
                      ClampCase{"PastTheEnd", {8, 0, 999}, {8, 0, -1}},
                      ClampCase{"Corner", {-1, 0, 10}, {0, 0, 76}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
