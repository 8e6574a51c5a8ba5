/*
 * Drives animators frame by frame and checks states, clocks, events and poses against counted
 * frames. A test sets parameters or asks for a fade, advances with driver.Step and reads the
 * result; one step is 1/60 s at time scale 1. Within a frame the transitions are checked first and
 * the clocks step afterwards, firing the events whose time they pass, and the expected frame
 * numbers rest on that order. Many tests share the kZombie controller; the others bring a smaller
 * one that isolates a single rule.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorFixture.h"
#include "engine/log/Log.h"

using engine::Animator;
using engine::Joint;

namespace {

// Idle loops; the Attack trigger plays a one-second attack with a "Hit" at 0.24 s that returns to
// Idle at its end; Die is reachable from any state; Run and Walk take bools and floats.
const char* kZombie = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"}, {"name": "Die", "type": "trigger"}, {"name": "Unused", "type": "trigger"},
    {"name": "IsRun", "type": "bool"}, {"name": "Speed", "type": "float", "default": 1}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "pose": "idle", "length": 2, "loop": true,
       "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]},
                       {"to": "Run", "conditions": [{"parameter": "IsRun"}, {"parameter": "Speed", "mode": "greater", "value": 0.5}]},
                       {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0}]}]},
      {"name": "Attack", "pose": "attack", "length": 1,
       "events": [{"time": 0.24, "function": "Hit", "int": 7}, {"time": 0.6, "function": "Late"}],
       "transitions": [{"to": "Idle", "exitTime": 0.99}]},
      {"name": "Run", "pose": "run", "length": 0.5, "loop": true, "speedParameter": "Speed",
       "events": [{"time": 0, "function": "Step"}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "ifNot"}]}]},
      {"name": "Walk", "pose": "walk", "length": 1, "loop": true},
      {"name": "Dead", "pose": "die", "length": 1}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]
  }]
})";

} // namespace

TEST_F(AnimatorTest, ATriggerStartsItsStateThatFrameAndTheEventFiresOnTheFrameItsTimeIsPassed) {
    Animator* a = Spawn(kZombie);
    recorder->Listen("Hit");
    driver.Step(2);
    ASSERT_TRUE(InState(a, "Idle"));

    a->SetTrigger("Attack");
    driver.Step(1); // frame 3: the transition is taken and the attack's clock takes its first step
    EXPECT_TRUE(InState(a, "Attack"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60.0f);
    EXPECT_FALSE(a->IsTriggerSet(Animator::StringToHash("Attack"))) << "the transition consumes its trigger";

    // 0.24 s at 60 frames per second is passed in the 15th step, frames 3 to 17.
    driver.Step(15);
    // 14 steps make 0.233 s and 15 make 0.25 s, so 0.24 is passed in the 15th. The driver has gone
    // one frame further, to 18, so a count of one also rules out a repeat on the next frame.
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].frame, 17);
    // The event's "int" arrives as the int alternative of the argument; std::get throws if it
    // holds another type.
    EXPECT_EQ(std::get<int>(recorder->calls[0].arg), 7);

    // The exit time 0.99 of a 1 s clip is passed in the 60th step (frame 62); the transition is
    // taken at the next frame's check.
    driver.Step(44); // frame 62
    // Still Attack: 59 steps made only 0.983 s, and this frame's check ran before the 60th step.
    EXPECT_TRUE(InState(a, "Attack"));
    driver.Step(1);
    EXPECT_TRUE(InState(a, "Idle"));
    EXPECT_EQ(recorder->Count("Hit"), 1);
}

TEST_F(AnimatorTest, AStateLeftWithoutAFadeFiresNoMoreEvents) {
    // A zombie killed in the very frame its blow would land: the blow must not land.
    Animator* a = Spawn(kZombie);
    recorder->Listen("Hit");
    // Set before the first step, so frame 1 takes the transition and already counts as a step of
    // the attack.
    a->SetTrigger("Attack");
    driver.Step(14); // frames 1 to 14: the 0.24 s blow would be passed in frame 15
    ASSERT_TRUE(InState(a, "Attack"));
    a->SetTrigger("Die");
    // Frame 15 would carry the attack from 0.233 s past 0.24 s. The anyState transition has no
    // duration, so Attack is left before the clocks step and its event is not reached.
    driver.Step(1);
    EXPECT_TRUE(InState(a, "Dead"));
    EXPECT_EQ(recorder->Count("Hit"), 0);
}

TEST_F(AnimatorTest, AnExitTimeTransitionCrossFadesOverItsDurationAndTheSourceKeepsFiringEvents) {
    // No defaultState is given, so the first state, Attack, is the one that starts.
    Animator* a = Spawn(R"({
      "layers": [{"name": "Base", "states": [
        {"name": "Attack", "pose": "attack", "length": 1, "events": [{"time": 0.6, "function": "Late"}],
         "transitions": [{"to": "Idle", "exitTime": 0.5, "duration": 0.25, "offset": 0.1}]},
        {"name": "Idle", "pose": "idle", "length": 2, "loop": true}]}]})");
    recorder->Listen("Late");
    driver.Step(30); // 0.5 s: the exit time is passed in the 30th step
    EXPECT_FALSE(a->IsInTransition(0));
    driver.Step(1); // the next frame's check takes the transition; both clocks step
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(InState(a, "Attack"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The offset is a fraction of the target clip: 0.1 of Idle's 2 s is 0.2 s in. One step adds
    // 1/60 s, which is 1/120 of that clip, giving about 0.108.
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.1f + 1.0f / 60.0f / 2.0f, 1e-5);

    driver.Step(13);
    EXPECT_TRUE(a->IsInTransition(0));
    // 44 steps in all put the attack at 0.733 s. It passed its event at 0.6 s in the 36th step,
    // the sixth of the fade.
    EXPECT_EQ(recorder->Count("Late"), 1) << "the fading-out clip still fires its events";
    driver.Step(1); // 15 steps, 0.25 s, of fade done
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(InState(a, "Idle"));
    // Idle has been running through the whole fade: 0.1 plus 0.25 s out of 2 s is 0.225. It
    // carries on from there and does not start over when it becomes the current state.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f + 0.25f / 2.0f, 1e-4);
}

// The two calls differ in units. CrossFade takes its duration as a fraction of the current clip
// and its start as a fraction of the target clip; CrossFadeInFixedTime takes both in seconds.
TEST_F(AnimatorTest, CrossFadeGoesToANamedStateAtANormalisedTime) {
    Animator* a = Spawn(kZombie);
    driver.Step(1);

    a->CrossFade("Walk", 0.5f, 0, 0.25f); // half of Idle's 2 s: a 1 s fade
    // The fade shows at once, before a step has run, with the target waiting at its start time.
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    driver.Step(59);
    EXPECT_TRUE(a->IsInTransition(0));
    driver.Step(1);
    EXPECT_TRUE(InState(a, "Walk"));
    // 0.25 plus 60 steps of a 1 s clip. The value is not wrapped for a loop: 1.25 means a quarter
    // into the second pass.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-4);

    a->CrossFadeInFixedTime("Dead", 0.1f, 0, 0.25f); // 0.25 s into a 1 s clip
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Six steps make up the 0.1 s of fade.
    driver.Step(6);
    EXPECT_TRUE(InState(a, "Dead"));

    engine::LogCapture log;
    a->CrossFade("Nowhere", 0.1f, 0);
    // An unknown name leaves the layer as it was: the state plays on and no fade begins.
    EXPECT_TRUE(InState(a, "Dead"));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Nowhere' not found"));
}

TEST_F(AnimatorTest, CrossFadingIntoTheStatePlayingRestartsItAndItsStartEvent) {
    // A pump gun cross-fades into its shooting state on every shot.
    Animator* a = Spawn(R"({"layers": [{"name": "Base", "states": [
        {"name": "Police_Shoot", "pose": "shoot", "length": 0.5, "events": [{"time": 0, "function": "Bang"}]}]}]})");
    recorder->Listen("Bang");
    driver.Step(10);
    EXPECT_EQ(recorder->Count("Bang"), 1);
    // 0.05 of the 0.5 s clip is a fade of 0.025 s, one and a half steps. Starting at 0 puts the
    // event at time 0 ahead of the new clock again.
    a->CrossFade("Police_Shoot", 0.05f, 0, 0.0f);
    driver.Step(1);
    EXPECT_EQ(recorder->Count("Bang"), 2);
    // One step, 0.017 s, is still inside the fade, so source and target are the same state with
    // separate clocks.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Police_Shoot"));
    driver.Step(2); // 0.025 s of fade done
    EXPECT_FALSE(a->IsInTransition(0));
    // The new clock counts from the call: 3 steps are 0.05 s of a 0.5 s clip, so 0.1. The old
    // clock, at 13 steps, would read 0.433.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f / 60.0f / 0.5f, 1e-4);
}

TEST_F(AnimatorTest, ConditionsOnBoolsAndFloatsPickTheTransition) {
    struct Case {
        bool isRun;
        float speed;
        const char* expected;
    };
    // A transition needs all its conditions, and the comparisons are strict: Speed 0.5 is not
    // greater than 0.5, so that row stays in Idle although IsRun is set. With IsRun off, a Speed
    // of 1 meets only half of what Run asks for, while -0.7 is below 0 and picks Walk.
    for (const Case& c : {Case{true, 1.0f, "Run"}, Case{true, 0.5f, "Idle"}, Case{false, 1.0f, "Idle"},
                          Case{false, -0.7f, "Walk"}}) {
        Animator* a = Spawn(kZombie);
        a->SetBool("IsRun", c.isRun);
        a->SetFloat("Speed", c.speed);
        driver.Step(1);
        EXPECT_TRUE(InState(a, c.expected)) << "IsRun " << c.isRun << " Speed " << c.speed;
        // The next Spawn overwrites `object`, so this row's zombie has to be destroyed here.
        engine::Destroy(object);
    }
}

TEST_F(AnimatorTest, ABoolTransitionLeavesWhenTheBoolClears) {
    Animator* a = Spawn(kZombie);
    a->SetBool("IsRun", true);
    driver.Step(1);
    ASSERT_TRUE(InState(a, "Run"));
    a->SetBool("IsRun", false);
    driver.Step(1);
    // Clearing IsRun meets Run's "ifNot" condition and at the same time blocks the way from Idle
    // back to Run.
    EXPECT_TRUE(InState(a, "Idle"));
}

TEST_F(AnimatorTest, UnusedTriggersStaySetUntilResetAndAnyStateTransitionsReachEveryState) {
    Animator* a = Spawn(kZombie);
    const int unused = Animator::StringToHash("Unused");
    a->SetTrigger(unused);
    driver.Step(3);
    // No transition uses this trigger, so nothing consumes it over the three frames. It is set by
    // hash and reset by name; both reach the same parameter.
    EXPECT_TRUE(a->IsTriggerSet(unused));
    a->ResetTrigger("Unused");
    EXPECT_FALSE(a->IsTriggerSet(unused));

    a->SetBool("IsRun", true);
    driver.Step(1);
    ASSERT_TRUE(InState(a, "Run"));
    a->SetTrigger("Die");
    driver.Step(1);
    EXPECT_TRUE(InState(a, "Dead"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60.0f);
    a->SetTrigger("Die"); // no transition from Dead to itself: the 1 s clip runs on, not from 0
    driver.Step(5);
    // A restart would have been taken on the first of these five steps and would leave 5/60 here;
    // 6/60 shows one unbroken run.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 6.0f / 60.0f);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryPassAtTheSpeedOfTheirParameter) {
    Animator* a = Spawn(kZombie);
    recorder->Listen("Step");
    a->SetBool("IsRun", true);
    // The way from Idle to Run also asks for a Speed above 0.5, which 2 meets.
    a->SetFloat("Speed", 2.0f); // the 0.5 s run cycle now takes 0.25 s
    driver.Step(1);
    ASSERT_TRUE(InState(a, "Run"));
    driver.Step(53); // 54 steps, 0.9 s: passes start at 0, 0.25, 0.5 and 0.75 s
    // 0.9 s lies between the fourth start at 0.75 s and the fifth at 1 s. The first pass counts
    // too, because an event at time 0 fires on entering the state.
    EXPECT_EQ(recorder->Count("Step"), 4);
    // 0.9 s at speed 2 is 1.8 s of clip time, and 1.8 / 0.5 is 3.6 passes.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.6f, 1e-3);
}

TEST_F(AnimatorTest, TimeScaleZeroAndAnimatorSpeedZeroHoldTheClock) {
    Animator* a = Spawn(kZombie);
    a->SetTrigger("Attack");
    // Ten steps, 0.167 s, leave the attack far from its exit time. If a hold below failed, 30
    // steps would add 0.5 to the normalized time.
    driver.Step(10);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine::Time::SetTimeScale(0);
    driver.Step(30);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Back to 1 first, so that the second hold can come only from the animator's own speed.
    engine::Time::SetTimeScale(1);
    a->SetSpeed(0);
    driver.Step(30);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(AnimatorTest, AHandlerThatDisablesTheObjectStopsTheRestOfThatFramesEvents) {
    Animator* a = Spawn(R"({"layers": [{"name": "Base", "states": [
        {"name": "S", "pose": "idle", "length": 1,
         "events": [{"time": 0.1, "function": "First"}, {"time": 0.1, "function": "Second"}]}]}]})");
    // Both events share the time 0.1, so one step passes both and they are delivered one after the
    // other. The first handler turns the object off in between, and the second event must not
    // follow.
    recorder->Listen("First", [this] { object->SetActive(false); });
    recorder->Listen("Second");
    // Six steps add up to about 0.1 s, where rounding may fall on either side; the seventh is past
    // it.
    driver.Step(7);
    EXPECT_EQ(recorder->Count("First"), 1);
    EXPECT_EQ(recorder->Count("Second"), 0);
    // A disabled animator is no longer counted by the system.
    EXPECT_EQ(system->animatorCount(), 0);
    (void)a;
}

TEST_F(AnimatorTest, AHandlerThatDestroysAnotherAnimatedObjectIsSafe) {
    Spawn(kZombie);
    // Kept because the second Spawn overwrites the fixture's `object` and `recorder`.
    engine::GameObject* first = object;
    EventRecorder* firstRecorder = recorder;
    Animator* second = Spawn(kZombie);
    // `object` is read when the event fires, and by then it is the second zombie. That one goes
    // away in the middle of the frame in which both attacks pass 0.24 s, so `second` must not be
    // used after the steps.
    firstRecorder->Listen("Hit", [&] { engine::DestroyImmediate(object); });
    first->GetComponent<Animator>()->SetTrigger("Attack");
    second->SetTrigger("Attack");
    driver.Step(20);
    EXPECT_EQ(firstRecorder->Count("Hit"), 1);
    EXPECT_EQ(system->animatorCount(), 1);
}

TEST_F(AnimatorTest, EnablingAgainStartsOverInTheDefaultStateWithDefaultParameters) {
    Animator* a = Spawn(kZombie);
    a->SetBool("IsRun", true);
    a->SetFloat("Speed", 3);
    driver.Step(2);
    ASSERT_TRUE(InState(a, "Run"));
    object->SetActive(false);
    driver.Step(1);
    object->SetActive(true);
    // Read without another step: the reset is complete as soon as the object is active again.
    EXPECT_TRUE(InState(a, "Idle"));
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesAndWrongKindsAreLoggedOnceAndChangeNothing) {
    Animator* a = Spawn(kZombie);
    engine::LogCapture log;
    a->SetTrigger("Jump");
    // The same unknown name twice, to show that it is logged once and not per call.
    a->SetTrigger("Jump");
    a->SetBool("Speed", true);
    recorder->Listen("Hit");
    a->SetTrigger("Attack");
    // 80 steps take the attack through its event at 0.6 s and its exit back to Idle, so Late is
    // sent once.
    driver.Step(80); // "Late" has no receiver
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Jump' does not exist in controller 'test'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Speed' of controller 'test' is of another kind"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "animation event 'Late' has no receiver"), 1);
    // SetBool on the float Speed left its default of 1 in place.
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, LayerWeightsBlendTheirMaskedJointsOverTheBaseLayer) {
    Animator* a = Spawn(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "pose": "idle", "length": 2, "loop": true}]},
        {"name": "Arms", "weight": 0, "mask": ["RightUpperArm"],
         "states": [{"name": "Aim", "pose": "aim", "length": 1, "loop": true}]}]})");
    // This test drives no steps, so both layers stand at phase 0 and can be compared with the
    // library's poses at 0.
    engine::Pose idle, aim;
    system->poses().Find("idle")(0.0f, idle);
    system->poses().Find("aim")(0.0f, aim);
    auto angle = [](const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); };
    const float full = angle(idle[Joint::RightUpperArm], aim[Joint::RightUpperArm]);
    // The two arm poses must lie well apart, or the half-way check below, with its tolerance of 2
    // degrees, could not tell a blend from either end.
    ASSERT_GT(full, 30.0f);

    EXPECT_EQ(a->GetLayerIndex("Arms"), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
    EXPECT_NEAR(angle(a->pose()[Joint::RightUpperArm], idle[Joint::RightUpperArm]), 0.0f, 0.1f);

    a->SetLayerWeight(1, 1.0f);
    // pose() follows the new weight at once, without a step.
    EXPECT_NEAR(angle(a->pose()[Joint::RightUpperArm], aim[Joint::RightUpperArm]), 0.0f, 0.1f);
    EXPECT_NEAR(angle(a->pose()[Joint::LeftUpperArm], idle[Joint::LeftUpperArm]), 0.0f, 0.1f) << "outside the mask";

    a->SetLayerWeight(1, 0.5f);
    EXPECT_NEAR(angle(a->pose()[Joint::RightUpperArm], idle[Joint::RightUpperArm]), full / 2, 2.0f);

    // A weight above 1 is stored as 1.
    a->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePoseFromSourceToTarget) {
    Animator* a = Spawn(kZombie);
    engine::Pose dead;
    system->poses().Find("die")(0.0f, dead);
    a->CrossFadeInFixedTime("Dead", 1.0f, 0);
    // Read before a step, so the fade has made no progress yet.
    const glm::quat start = a->pose()[Joint::RightUpperArm];
    driver.Step(30);
    const glm::quat half = a->pose()[Joint::RightUpperArm];
    driver.Step(30);
    EXPECT_FALSE(a->IsInTransition(0));
    // These angles are in radians, not degrees as in the layer test: 0.01 is about 0.6 degrees.
    EXPECT_GT(glm::angle(glm::inverse(start) * half), 0.01f);
    EXPECT_GT(glm::angle(glm::inverse(half) * a->pose()[Joint::RightUpperArm]), 0.01f);
    // Faded in whole: the pose is the die clip's own at its end (1 s into the 1 s clip).
    system->poses().Find("die")(1.0f, dead);
    // Fade and clip both take 60 steps, so Dead reaches phase 1 just as the fade completes.
    EXPECT_LT(glm::angle(glm::inverse(dead[Joint::RightUpperArm]) * a->pose()[Joint::RightUpperArm]), 1e-3f);
    EXPECT_GT(glm::angle(glm::inverse(dead[Joint::RightUpperArm]) * start), 0.1f) << "the fade had somewhere to go";
}
