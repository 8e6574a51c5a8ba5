/*
 * Exercises a state machine with two states and checks the exact order in which action hooks run.
 * Each action appends "name.hook" to a log shared with the fixture and then runs an optional
 * callback, which lets a test change state in the middle of an enter, update or exit pass. Most
 * tests start the machine, act, and compare the whole log, so a missing, extra or misplaced call
 * fails. Warnings and errors are read through a LogCapture that is constructed before the call
 * expected to log.
 */
#include "framework/fsm/FSM.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/fsm/FSMAction.h"

using namespace Corvane::Core::Runtime::FSM;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Constructing one is enough to attach it: the fixture does not call AddAction for a1, a2 or b1,
// yet their hooks run, so the base constructor registers the action with its owner.
class RecordingAction : public FSMAction {
public:
    RecordingAction(FSMState* owner, std::string name, std::vector<std::string>& log)
        : FSMAction(owner), name(std::move(name)), log(log) {}
    void OnEnter() override { Record("enter", onEnter); }
    void OnUpdate(float) override { Record("update", onUpdate); }
    void OnExit() override { Record("exit", onExit); }
    void OnDestroy() override { Record("destroy", {}); }

    std::function<void()> onEnter, onUpdate, onExit;

private:
    // The entry is written before the callback runs, so hooks triggered by a nested state change
    // appear after the hook that caused them.
    void Record(const char* hook, const std::function<void()>& then) {
        log.push_back(name + "." + hook);
        if (then) then();
    }
    std::string name;
    std::vector<std::string>& log;
};

// Two states, A (id 1) with actions a1, a2 and B (id 2) with b1.
class FSMTest : public ::testing::Test {
protected:
    FSMTest() : fsm("Soldier FSM") {
        engine::Log::SetEcho(false);
        a = fsm.AddState(1);
        b = fsm.AddState(2);
        a1 = std::make_unique<RecordingAction>(a, "a1", log);
        a2 = std::make_unique<RecordingAction>(a, "a2", log);
        b1 = std::make_unique<RecordingAction>(b, "b1", log);
    }
    // The echo switch is static and outlives the fixture, so it is turned back on for whatever
    // runs next.
    ~FSMTest() override { engine::Log::SetEcho(true); }

    FSM fsm;
    FSMState* a;
    FSMState* b;
    std::vector<std::string> log;
    // Declared last so that they are destroyed first, while the log they refer to and the machine
    // holding their states still exist.
    std::unique_ptr<RecordingAction> a1, a2, b1;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(FSMTest, StartEntersTheStateWithNoPreviousState) {
    fsm.Start(1);
    EXPECT_EQ(log, (Log{"a1.enter", "a2.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    // 0 stands for "no state", so the tests use ids from 1 upwards.
    EXPECT_EQ(fsm.GetPreviousState(), 0);
}

TEST_F(FSMTest, ChangeToTheCurrentStateExitsAndEntersItAgain) {
    fsm.Start(1);
    log.clear();
    fsm.ChangeToState(a);
    EXPECT_EQ(log, (Log{"a1.exit", "a2.exit", "a1.enter", "a2.enter"}));
    EXPECT_EQ(fsm.GetPreviousState(), 1);
}

TEST_F(FSMTest, ChangeDuringAnEnterPassEndsThatPassAndKeepsTheOuterStateAsPrevious) {
    a1->onEnter = [&] { fsm.ChangeToState(b); };
    fsm.Start(1);
    // a2.enter is missing because the change cut A's enter pass short, yet a2 still gets an exit.
    // An action must therefore cope with OnExit without a matching OnEnter.
    EXPECT_EQ(log, (Log{"a1.enter", "a1.exit", "a2.exit", "b1.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
    EXPECT_EQ(fsm.GetPreviousState(), 1);
}

TEST_F(FSMTest, ChangeDuringAnExitPassMakesTheNestedTargetThePreviousState) {
    fsm.Start(1);
    // C has no actions, so passing through it leaves nothing in the log; the previous id of 3 is
    // what shows it was current.
    FSMState* c = fsm.AddState(3);
    bool diverted = false;
    a1->onExit = [&] {
        // The nested change runs A's exit pass again and so calls this callback a second time.
        // Without the flag it would recurse without end.
        if (diverted) return;
        diverted = true;
        fsm.ChangeToState(c);
    };
    log.clear();
    fsm.ChangeToState(b);
    // a1's exit moves to C (running A's exit pass again, which a2 finishes); the outer pass then stops.
    EXPECT_EQ(log, (Log{"a1.exit", "a1.exit", "a2.exit", "b1.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 2);
    EXPECT_EQ(fsm.GetPreviousState(), 3);
}

TEST_F(FSMTest, ChangeDuringAnUpdatePassSkipsTheRemainingActions) {
    fsm.Start(1);
    a1->onUpdate = [&] { fsm.ChangeToState(b); };
    log.clear();
    fsm.Update(0.1f);
    // Neither a2.update nor b1.update appears: the old state's pass stops at the change, and the
    // new state is entered but not updated in the same call.
    EXPECT_EQ(log, (Log{"a1.update", "a1.exit", "a2.exit", "b1.enter"}));
}

TEST_F(FSMTest, ActionAddedDuringAPassIsReachedByIt) {
    std::unique_ptr<RecordingAction> late;
    a1->onUpdate = [&] {
        // Built once, on the first update, while A's actions are being walked. The pass has to
        // tolerate the list growing beneath it and pick up the new last entry.
        if (!late) late = std::make_unique<RecordingAction>(a, "late", log);
    };
    fsm.Start(1);
    log.clear();
    fsm.Update(0.1f);
    EXPECT_EQ(log, (Log{"a1.update", "a2.update", "late.update"}));
}

TEST_F(FSMTest, SendEventFollowsTransitionsAndWarnsWhenThereIsNone) {
    a->AddTransition(5, b);
    fsm.Start(1);
    LogCapture capture;

    fsm.SendEvent(7);
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "The current state has no transition for event 7"));

    // Sending through the state itself moves the machine just as sending through the machine does.
    a->SendEvent(5);
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}

TEST_F(FSMTest, SendEventBeforeStartIsRefused) {
    LogCapture capture;
    fsm.SendEvent(5);
    EXPECT_EQ(fsm.GetCurrentState(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(FSMTest, ForeignActionIsAddedWithAWarningAndRunsInBothStates) {
    LogCapture capture;
    // a1 was built with A as its owner. B warns but still appends it, which puts it after b1.
    b->AddAction(a1.get());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "This state doesn't own RecordingAction"));
    fsm.Start(2);
    EXPECT_EQ(log, (Log{"b1.enter", "a1.enter"}));
    fsm.ChangeToState(a);
    // On the change a1 is exited as part of B and then entered as part of A, so a shared action
    // sees both halves of one transition.
    EXPECT_EQ(log, (Log{"b1.enter", "a1.enter", "b1.exit", "a1.exit", "a1.enter", "a2.enter"}));
}

TEST_F(FSMTest, DuplicatesAreRefusedWithTheirMessages) {
    LogCapture capture;
    EXPECT_EQ(fsm.AddState(1), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "The FSM already contains: 1"));

    a->AddAction(a1.get());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "This state already contains RecordingAction"));
    EXPECT_EQ(a->GetActions().size(), 2u);

    FSMState* c = fsm.AddState(3);
    a->AddTransition(4, b);
    a->AddTransition(4, c);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "state 1 already contains transition for 4"));
    // The first transition registered for an event wins; the refused one does not replace it.
    EXPECT_EQ(a->GetTransition(4), b);
}

TEST_F(FSMTest, StartOfAnUnknownStateWarnsAndChangesNothing) {
    LogCapture capture;
    fsm.Start(9);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "The FSM doesn't contain: 9"));
    EXPECT_EQ(fsm.GetCurrentState(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(FSMTest, DestroyRunsOnlyTheCurrentStatesDestroyHooksAndKeepsIt) {
    fsm.Update(0.1f); // not started: nothing to call
    fsm.Destroy();
    EXPECT_TRUE(log.empty());
    fsm.Start(2);
    log.clear();
    fsm.Destroy();
    EXPECT_EQ(log, (Log{"b1.destroy"}));
    // Destroy runs the hooks but does not reset the machine, so the current id is still 2.
    EXPECT_EQ(fsm.GetCurrentState(), 2);
}
