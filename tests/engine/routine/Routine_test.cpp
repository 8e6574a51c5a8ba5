/*
 * Plays routines through a stepped engine and checks when a wait resumes, in what order runs go
 * within a frame, and how a run ends. StartRoutine on a component runs the body at once up to its
 * first wait; driver.Step then plays frames, and the tests read back what the bodies wrote into
 * logs, counters or locals. Much of the code changes the set of runs while the scheduler is
 * walking it: runs that start others, stop others, stop themselves or throw. Many bodies hold
 * references to locals of the test, so those locals must outlive the last step in which the body
 * can resume.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Supplies most of the routine bodies and the fields they write to. The routines are members and
// use their host across waits, so the component must outlive each resumption.
class Host : public Component {
public:
    std::vector<std::string> log;
    // Stays at -1 until a wait has resumed, which tells a frozen wait from a finished one.
    std::int64_t resumedAt = -1;

    Routine WaitThenMark(float seconds) {
        co_await Wait{seconds};
        resumedAt = Time::frameCount();
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        // The child becomes part of the parent's run: it goes to its own first wait at once, and
        // the parent continues in the same frame in which the child ends.
        co_await Child();
        log.push_back("parent after child");
    }
    Routine Forever() {
        for (;;) co_await NextFrame{};
    }
    Routine StopsItself() {
        log.push_back("before");
        // Stopping does not leave the body here. It keeps running up to its next wait and is not
        // resumed from there, so "never" must stay out of the log.
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine EndOfFrameMark() {
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
    Routine Quick() { co_return; }
    // What most runs are: a loop over their owner's state, a frame at a time.
    Routine Count() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    // Bytes that live across a wait are in the frame.
    Routine Large() {
        unsigned char bytes[3000] = {};
        co_await NextFrame{};
        // This read after the wait is what forces the array to live across it, and so into the
        // frame. The byte is zero, so ticks keeps its value.
        ticks += bytes[sizeof bytes - 1];
    }
    std::int64_t ticks = 0;

protected:
    // Answers only while "armed" is the last entry, so it writes once per arming and leaves the
    // logs of the other tests alone.
    void LateUpdate() override {
        if (!log.empty() && log.back() == "armed") log.push_back("late update");
    }
};

// Counts its resumptions, one a frame.
Routine CountFrames(int& ticks) {
    for (;;) {
        // Counted before the wait, so the start itself gives 1 and a run resumed in n frames shows
        // n + 1. The counter is held by reference and must outlive the run.
        ++ticks;
        co_await NextFrame{};
    }
}

class RoutineTest : public EngineTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// The expected frame count is the time times 60, rounded up, and at least 1: 0.5 s gives 30, while
// 0.02 s gives 1.2 and so 2.
struct WaitCase {
    const char* name;
    float seconds;
    std::int64_t frames; // frames after the start frame at 60 frames per second
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes rather than by its name.
[[maybe_unused]] void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
class WaitTiming : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The start frame is read just before the routine starts, so the difference counts whole frames
// waited. The 200 steps leave room for the longest case, which needs 120.
TEST_P(WaitTiming, ResumesInTheFirstFrameAtOrPastItsTime) {
    driver.Step(1);
    std::int64_t start = Time::frameCount();
    host->StartRoutine(host->WaitThenMark(GetParam().seconds));
    driver.Step(200);
    EXPECT_EQ(host->resumedAt - start, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Frames, WaitTiming,
                         ::testing::Values(WaitCase{"zero_seconds_next_frame", 0.0f, 1}, WaitCase{"half_a_second", 0.5f, 30}, WaitCase{"one_second", 1.0f, 60},
                                           WaitCase{"two_seconds", 2.0f, 120}, WaitCase{"one_physics_step", 0.02f, 2}),
                         testsupport::CaseName());

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsButNotFrames) {
    host->StartRoutine(host->WaitThenMark(0.5f));
    // The wait is already under way when time stops, so this covers a running wait and not just
    // one started at scale zero. Frames go on, but they add nothing towards the 0.5 s.
    Time::SetTimeScale(0.0f);
    driver.Step(100);
    EXPECT_EQ(host->resumedAt, -1);
    Time::SetTimeScale(1.0f);
    // Half a second takes 30 frames at 60 a second; the 31st leaves room for rounding.
    driver.Step(31);
    EXPECT_GT(host->resumedAt, 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start"})) << "runs at once to the first wait";
    // One frame is enough for both entries: the child's end resumes the parent straight away
    // instead of leaving it for the next frame.
    driver.Step(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    RoutineHandle h = host->StartRoutine(host->Forever());
    // Disabling is tried first because deactivating ends the run for good. The two frames show
    // that the run goes on without its component being enabled.
    host->SetEnabled(false);
    driver.Step(2);
    EXPECT_TRUE(h.IsRunning());
    host->gameObject()->SetActive(false);
    // Read without a step in between: deactivation ends the runs during the call.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(host), 0);
}

TEST_F(RoutineTest, DestructionEndsRoutinesAndHandlesStayStaleAfterSlotReuse) {
    RoutineHandle first = host->StartRoutine(host->Forever());
    host->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    RoutineHandle second = host->StartRoutine(host->Forever()); // likely reuses the slot
    // The old handle must not take the new run for its own, even where both use the same slot.
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    Destroy(host->gameObject());
    // Destroy is carried out at the end of a frame, so the run is checked after a step.
    driver.Step(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
    RoutineHandle h = host->StartRoutine(host->StopsItself());
    // The stop happened inside StartRoutine, during the body's first stretch, so the handle comes
    // back already ended.
    EXPECT_FALSE(h.IsRunning());
    driver.Step(2);
    EXPECT_EQ(host->log, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    driver.Step(1);
    // Arms the host's LateUpdate. Its entry lies between this one and the routine's, so the log
    // shows on which side of LateUpdate the wait resumed.
    host->log.push_back("armed");
    host->StartRoutine(host->EndOfFrameMark());
    driver.Step(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"armed", "late update", "end of frame"}));
}

TEST_F(RoutineTest, UntilIsCheckedOncePerFrame) {
    bool ready = false;
    int checks = 0;
    bool done = false;
    struct Local {
        static Routine Run(bool& ready, int& checks, bool& done) {
            co_await Until{[&] {
                ++checks;
                return ready;
            }};
            done = true;
        }
    };
    host->StartRoutine(Local::Run(ready, checks, done));
    driver.Step(3);
    // Three frames give three checks. A check at the moment of waiting would make it four.
    EXPECT_EQ(checks, 3);
    ready = true;
    driver.Step(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, SteadyStartsRecycleFramesInsteadOfUsingTheHeap) {
    // The first ten runs stock the allocator with frames of this size. Their 0.1 s wait takes
    // about 6 frames, so the ten steps let them end and give their frames back before the count is
    // read.
    for (int i = 0; i < 10; ++i) host->StartRoutine(host->WaitThenMark(0.1f));
    driver.Step(10);
    std::uint64_t before = FrameAllocator::HeapAllocations();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 10; ++i) host->StartRoutine(host->WaitThenMark(0.1f));
        // Each round must finish before the next starts; overlapping rounds would need more frames
        // at once than the ten in stock and could go to the heap.
        driver.Step(10);
    }
    EXPECT_EQ(FrameAllocator::HeapAllocations(), before);
}

TEST_F(RoutineTest, ARoutineTellsItsFrameSizeAndASmallOneIsOneCacheLine) {
    Routine count = host->Count();
    // The routine phase touches a run's frame once per resumption; a promise that grows past what
    // the frame's line has room for doubles that (and the block it takes).
    EXPECT_LE(count.frameBytes(), FrameAllocator::kClassSize);
    Routine large = host->Large();
    // The 3000 byte array is in the frame, together with whatever the coroutine itself needs, so
    // this is a lower bound.
    EXPECT_GE(large.frameBytes(), 3000u);
    const std::size_t bytes = large.frameBytes();
    Routine moved = std::move(large);
    EXPECT_EQ(moved.frameBytes(), bytes);
    // A routine that was moved from owns no frame and reports zero, while the size goes along with
    // the frame through both construction and assignment.
    EXPECT_EQ(large.frameBytes(), 0u);
    count = std::move(moved);
    EXPECT_EQ(count.frameBytes(), bytes);
    // Starting the twice moved routine shows that the frame itself still works, not just its
    // reported size. It has a single wait, so two frames are enough to end it.
    host->StartRoutine(std::move(count));
    driver.Step(2);
    EXPECT_EQ(engine.routines().RunningCount(host), 0) << "the large routine ran to its end";
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    // Must exist before the start, since the refusal is reported during that call. The warning is
    // expected to carry the object's name.
    LogCapture capture;
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "host"));
}

TEST_F(RoutineTest, ANextFrameWaitMadeDuringUpdateResumesInTheNextFramesRoutinePhase) {
    struct Starter : Component {
        Host* host = nullptr;
        std::int64_t resumedAt = -1, startedAt = -1;
        Routine Mark() {
            co_await NextFrame{};
            resumedAt = Time::frameCount();
        }

    protected:
        void Update() override {
            // The first Update alone starts the routine; a later start would overwrite the frame
            // numbers being compared.
            if (startedAt >= 0) return;
            startedAt = Time::frameCount();
            // Started in the middle of a frame. If the routine phase of that same frame took the
            // new wait, resumedAt would equal startedAt and the difference would be 0.
            StartRoutine(Mark());
        }
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    driver.Step(3);
    EXPECT_EQ(starter->resumedAt - starter->startedAt, 1) << "not in the routine phase of the frame it was made in";
}

TEST_F(RoutineTest, StoppingRunsInAnyOrderLeavesTheOthersResumingOncePerFrame) {
    int ticks[4] = {};
    RoutineHandle h[4];
    for (int i = 0; i < 4; ++i) h[i] = host->StartRoutine(CountFrames(ticks[i]));
    host->StopRoutine(h[0]); // the list closes up: every later run moves
    driver.Step(1);
    // The last run goes before one in the middle, so removal is tried at the front, the end and
    // the middle of the list, with a frame in between.
    host->StopRoutine(h[3]);
    host->StopRoutine(h[1]);
    RoutineHandle fresh = host->StartRoutine(CountFrames(ticks[0])); // reuses a stopped run's node
    driver.Step(2);
    EXPECT_EQ(engine.routines().RunningCount(), 2);
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(ticks[2], 1 + 3) << "started, then once in each of three frames";
    EXPECT_EQ(ticks[0], 1 + 1 + 2) << "the stopped run's count, then the fresh run's start and two frames";
    // The start and one frame. A higher value would mean the run was resumed after its stop.
    EXPECT_EQ(ticks[1], 2);
    EXPECT_EQ(ticks[3], 2);
}

TEST_F(RoutineTest, RunsStartedByARoutineDuringThePhaseWaitForTheNextOneAndTheRunsAfterItStillResume) {
    struct Local {
        // Enough starts at once that the scheduler's lists move while the phase walks them.
        static Routine StartAfterAFrame(Host& host, std::vector<int>& started) {
            co_await NextFrame{};
            // These starts happen inside the phase that resumed this run, so each new run goes to
            // its first wait now and must not be picked up by the walk in progress.
            for (int& t : started) host.StartRoutine(CountFrames(t));
            for (;;) co_await NextFrame{};
        }
    };
    // The starter first: a walk that went on in the list's old place would read its freed start.
    int after[4] = {};
    // Sized once and not grown afterwards, because the 200 runs hold references to its elements.
    std::vector<int> started(200, 0);
    host->StartRoutine(Local::StartAfterAFrame(*host, started));
    for (int& t : after) host->StartRoutine(CountFrames(t));
    driver.Step(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], 2) << "run " << i << " after the starter: started, then this frame";
    EXPECT_EQ(std::count(started.begin(), started.end(), 1), 200) << "run to their first wait only";
    driver.Step(1);
    // The first and the last run after the starter stand for the four: each has its start and two
    // frames.
    EXPECT_EQ(after[0] + after[3], 3 + 3);
    EXPECT_EQ(std::count(started.begin(), started.end(), 2), 200) << "resumed in the next frame's phase";
}

TEST_F(RoutineTest, AnUntilConditionLetsGoOfWhatItHoldsOnceItsWaitIsOver) {
    auto flag = std::make_shared<bool>(false);
    struct Local {
        static Routine Run(std::shared_ptr<bool> watched) {
            {
                auto ready = [watched] { return *watched; }; // owns a share: the wait holds a copy on the heap
                // The braces end the named condition right after the wait. Without them it would
                // stay in the frame through the endless loop and keep its share, leaving the count
                // at 2.
                co_await Until{ready};
            }
            watched.reset();
            for (;;) co_await NextFrame{};
        }
    };
    host->StartRoutine(Local::Run(flag));
    // Three shares belong to the run and the fourth is the test's own pointer.
    EXPECT_EQ(flag.use_count(), 4) << "the routine's argument, its named condition and the wait's copy";
    *flag = true;
    driver.Step(2);
    EXPECT_EQ(flag.use_count(), 1) << "nothing of the ended wait is kept while the run waits on";
}

// A run that ends while it is being resumed is retired once it is back in the scheduler; the walk of
// that phase must go on with the runs after it, in start order.
struct EndingCase {
    const char* name;
    // Builds the run under test. Its second argument counts passes through code that lies behind a
    // stop and must stay at zero.
    Routine (*make)(Component& self, int& never);
};
[[maybe_unused]] void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

Routine ReturnsAfterAFrame(Component&, int&) { co_await NextFrame{}; }
Routine StopsItselfAfterAFrame(Component& self, int& never) {
    co_await NextFrame{};
    // Ends the run from inside its own resumption. The body still reaches the next wait, which is
    // the point the run must not get past.
    self.StopAllRoutines();
    co_await NextFrame{};
    ++never;
}
Routine ThrowsAfterAFrame(Component&, int& never) {
    co_await NextFrame{};
    // The counter is zero in this test, so the throw happens at the first resumption. The test
    // steps the driver without catching anything, so the exception has to end this run and go no
    // further.
    if (never == 0) throw std::runtime_error("routine failure");
}
Routine StopsItsRunFromANestedRoutine(Component& self, int& never) {
    // The stop comes from the inner routine but must end the whole run: neither this body nor the
    // inner one may count.
    co_await StopsItselfAfterAFrame(self, never);
    ++never;
}

class EndingInsideTheWalk : public RoutineTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingInsideTheWalk, LeavesTheRunsAfterItResumingInTheSameFrame) {
    struct Counter {
        static Routine Count(std::vector<int>& order, int id) {
            for (;;) {
                order.push_back(id);
                co_await NextFrame{};
            }
        }
    };
    // A host of its own, so that StopAllRoutines in the ending run leaves the two counting runs
    // alone.
    auto* ender = GameObject::Create("ender")->AddComponent<Host>();
    std::vector<int> order;
    int never = 0;
    host->StartRoutine(Counter::Count(order, 1));
    RoutineHandle ending = ender->StartRoutine(GetParam().make(*ender, never));
    host->StartRoutine(Counter::Count(order, 2));
    driver.Step(3);
    // One pair from the starts and three from the frames. The run between the counters ends in the
    // first frame; a walk that lost its place there would drop a 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_FALSE(ending.IsRunning());
    EXPECT_EQ(never, 0);
    EXPECT_EQ(engine.routines().RunningCount(), 2);
    RoutineHandle reuse = ender->StartRoutine(Counter::Count(order, 3)); // takes the ended run's node
    driver.Step(1);
    EXPECT_TRUE(reuse.IsRunning());
    // The new run wrote 3 at its start and resumes last. Had it inherited the ended run's place
    // along with its node, the order would be 1, 3, 2.
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndingInsideTheWalk,
                         ::testing::Values(EndingCase{"returns", ReturnsAfterAFrame}, EndingCase{"stops_itself", StopsItselfAfterAFrame},
                                           EndingCase{"throws", ThrowsAfterAFrame},
                                           EndingCase{"stopped_from_a_nested_routine", StopsItsRunFromANestedRoutine}),
                         testsupport::CaseName());

TEST_F(RoutineTest, RunsWaitingOnDifferentKindsResumeInStartOrderWithinAPhase) {
    std::vector<int> order;
    struct Local {
        static Routine NextFrameThenLog(std::vector<int>& order, int id) {
            co_await NextFrame{};
            order.push_back(id);
        }
        static Routine NoSecondsThenLog(std::vector<int>& order, int id) {
            co_await Wait{0.0f};
            order.push_back(id);
        }
        static Routine UntilThenLog(std::vector<int>& order, int id) {
            co_await Until{[] { return true; }};
            order.push_back(id);
        }
        static Routine WhileThenLog(std::vector<int>& order, int id) {
            co_await While{[] { return false; }};
            order.push_back(id);
        }
        static Routine NestedThenLog(std::vector<int>& order, int id) {
            // The inner routine gets ten times the id, so run 3 leaves 30 and then 3, both in its
            // own turn of the same phase.
            co_await NextFrameThenLog(order, id * 10);
            order.push_back(id);
        }
    };
    host->StartRoutine(Local::UntilThenLog(order, 1));
    host->StartRoutine(Local::NextFrameThenLog(order, 2));
    host->StartRoutine(Local::NestedThenLog(order, 3));
    host->StartRoutine(Local::NoSecondsThenLog(order, 4));
    host->StartRoutine(Local::WhileThenLog(order, 5));
    host->StartRoutine(Local::NextFrameThenLog(order, 6));
    driver.Step(1);
    // The conditions of runs 1 and 5 are met from the beginning, yet they wait for the phase like
    // the others. Had they passed at the start, 5 would stand before 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 30, 3, 4, 5, 6}));
}

TEST_F(RoutineTest, StoppingARunFromOutsideWhileItsNestedRoutineWaitsEndsBoth) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle parent = host->StartRoutine(host->Parent());
    RoutineHandle atEnd = other->StartRoutine(other->EndOfFrameMark());
    // The run is waiting inside Child, so both bodies have to go: "child end" and "parent after
    // child" would show up if either were resumed.
    host->StopRoutine(parent);
    other->StopRoutine(atEnd);
    EXPECT_FALSE(parent.IsRunning());
    // Waits left behind by the stopped runs must not touch this one, which has to survive both
    // frames.
    RoutineHandle fresh = host->StartRoutine(host->Forever()); // takes a stopped run's node
    driver.Step(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(other->log.empty());
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(), 1);
}

TEST_F(RoutineTest, AStopMadeWhileARoutineRunsEndsTheRunBeforeTheNextRoutineResumes) {
    auto held = std::make_shared<int>(0);
    RoutineHandle victim;
    bool victimRunningAfterStop = true;
    int countAfterStop = -1;
    long useCountSeenNext = -1;
    struct Local {
        // The unnamed parameter is still copied into the coroutine's frame, so the share lasts
        // exactly as long as the frame does.
        static Routine Hold(std::shared_ptr<int>) {
            for (;;) co_await NextFrame{};
        }
        static Routine StopAfterAFrame(Host& host, RoutineHandle& victim, bool& running, int& count) {
            co_await NextFrame{};
            host.StopRoutine(victim);
            running = victim.IsRunning();
            count = RoutineScheduler::Current().RunningCount();
            co_await NextFrame{};
        }
        // Taken by reference so that watching adds no share: a count of 1 then means that the held
        // frame is gone.
        static Routine LookAfterAFrame(const std::shared_ptr<int>& held, long& seen) {
            co_await NextFrame{};
            seen = held.use_count();
        }
    };
    // The handle is still empty here. That works because the body reads it through a reference and
    // only after its first wait, when the next line has filled it. The start order stopper,
    // victim, watcher puts the stop before the watcher's look in the phase.
    host->StartRoutine(Local::StopAfterAFrame(*host, victim, victimRunningAfterStop, countAfterStop));
    victim = host->StartRoutine(Local::Hold(held));
    host->StartRoutine(Local::LookAfterAFrame(held, useCountSeenNext));
    driver.Step(1);
    EXPECT_FALSE(victimRunningAfterStop) << "not running from the stop on";
    EXPECT_EQ(countAfterStop, 2) << "the stopper and the one after it";
    EXPECT_EQ(useCountSeenNext, 1) << "the stopped run's frame is gone before the next routine resumes";
}

TEST_F(RoutineTest, AConditionThatStopsItsOwnRunEndsItWithoutResumingIt) {
    RoutineHandle self;
    bool resumed = false;
    struct Local {
        static Routine Run(Host& host, RoutineHandle& self, bool& resumed) {
            // The condition reports true after stopping its run, so the scheduler has to notice
            // the stop before it acts on the answer.
            co_await Until{[&host, &self] {
                host.StopRoutine(self);
                return true;
            }};
            resumed = true;
        }
    };
    // The handle is assigned after the start returns. The condition is first checked in a frame,
    // so it finds the handle filled.
    self = host->StartRoutine(Local::Run(*host, self, resumed));
    driver.Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RunsStoppedTogetherInsideARoutineEndInTheOrderTheyWereStopped) {
    std::vector<int> destroyed;
    struct Local {
        static Routine Hold(std::shared_ptr<int>) {
            for (;;) co_await NextFrame{};
        }
        static Routine StopAfterAFrame(Host& host, RoutineHandle (&runs)[3]) {
            co_await NextFrame{};
            // An order that is neither the start order nor its reverse, so a match shows that the
            // stop order decides.
            for (int i : {2, 0, 1}) host.StopRoutine(runs[i]);
        }
    };
    RoutineHandle runs[3];
    host->StartRoutine(Local::StopAfterAFrame(*host, runs));
    for (int i = 0; i < 3; ++i)
        runs[i] = host->StartRoutine(Local::Hold(std::shared_ptr<int>(new int(i), [&destroyed](int* p) {
            // The deleter runs when a run's frame gives up the last share, which turns the
            // destruction of the frames into a list that can be compared.
            destroyed.push_back(*p);
            delete p;
        })));
    driver.Step(1);
    EXPECT_EQ(destroyed, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

} // namespace
