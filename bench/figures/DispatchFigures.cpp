/*
 * Measures what the engine's ways of calling code cost against simpler ones: hooks against a plain
 * loop, routine resumes against std::function calls, and bus raises against both std::function and
 * a boost signal. Each comparison wraps two equal amounts of work in lambdas and passes them to
 * SideBySideRatio, the side under test first. The results are ratios, so they depend less on the
 * machine than plain times would.
 */
#include "bench/figures/DispatchFigures.h"

#include <functional>
#include <memory>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "bench/figures/Timing.h"
#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace bench {
namespace {

// --- hooks -------------------------------------------------------------------------------------

// A small piece of per-frame work, reached as a hook and from a plain loop.
class Mover : public engine::Component {
    // Update is protected here, and this lets HookAccess reach it.
    friend engine::HookAccess;

public:
    // Both sides end up in this function, so the ratio shows the way of getting here and not the
    // work itself.
    void Advance() { travelled += engine::Time::deltaTime() * speed; }
    float travelled = 0;
    float speed = 1;

protected:
    void Update() override { Advance(); }
};

constexpr int kMovers = 10000;
constexpr int kFramesPerRound = 20;

// A round is 20 frames of 10,000 movers, so either side makes 200,000 Advance calls.
double HookVsLoop() {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    std::vector<Mover*> movers;
    for (int i = 0; i < kMovers; ++i) movers.push_back(engine::GameObject::Create("Mover")->AddComponent<Mover>());
    driver.Step(1); // Start hooks out of the way
    // The hooks' side is a whole frame with nothing but the movers in it; the loop's side does the
    // movers' work the way a hand-written system would.
    auto hooks = [&] {
        for (int f = 0; f < kFramesPerRound; ++f) driver.Step(1);
    };
    auto loop = [&] {
        for (int f = 0; f < kFramesPerRound; ++f) {
            // Advance reads deltaTime, so the loop has to begin a frame itself, with the step the
            // driver uses by default.
            engine::Time::BeginFrame(engine::HeadlessDriver::kDefaultStep);
            for (Mover* m : movers) m->Advance();
        }
    };
    return SideBySideRatio(hooks, loop);
}

// --- routines ----------------------------------------------------------------------------------

constexpr int kRoutines = 10000;

class RoutineOwner : public engine::Component {
public:
    // Never finishes: it counts one tick, then waits for the next frame. All 10,000 routines run
    // on one owner and share its counter.
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    std::int64_t ticks = 0;
};

double ResumeVsFunction() {
    engine::Engine engine;
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<RoutineOwner>();
    for (int i = 0; i < kRoutines; ++i) owner->StartRoutine(owner->Tick());
    std::int64_t calls = 0;
    // Holds 10,000 copies of one lambda, all adding to the same calls variable, which is declared
    // first so that it outlives them.
    std::vector<std::function<void()>> functions(kRoutines, [&calls] { ++calls; });
    // The routine phase of a frame, alone: every routine is due once.
    auto resume = [&] {
        for (int f = 0; f < kFramesPerRound; ++f) {
            engine::Time::BeginFrame(engine::HeadlessDriver::kDefaultStep);
            engine.routines().RunRoutinePhase();
        }
    };
    auto call = [&] {
        for (int f = 0; f < kFramesPerRound; ++f)
            for (const auto& fn : functions) fn();
    };
    const double ratio = SideBySideRatio(resume, call);
    // The ratio means something only if both sides did run; if either counter is still zero, the
    // result is 0.
    return owner->ticks > 0 && calls > 0 ? ratio : 0;
}

// --- events ------------------------------------------------------------------------------------

struct Listener {
    int deaths = 0;
    void EnemyDieCallback(const EnemyDieEvent&) { ++deaths; }
};

constexpr int kRaises = 200000;

// Connects the same listeners in three ways, through the bus, plain functions and a signal, and
// each ends in the same EnemyDieCallback. With six handlers, 200,000 raises make 1.2 million
// callbacks on any of the three paths.
struct Buses {
    explicit Buses(int handlers) : listeners(static_cast<std::size_t>(handlers)) {
        for (Listener& l : listeners) {
            bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Listener::EnemyDieCallback>(&l));
            functions.emplace_back([&l](const EnemyDieEvent& e) { l.EnemyDieCallback(e); });
            signal.connect([&l](const EnemyDieEvent& e) { l.EnemyDieCallback(e); });
        }
    }
    void Raise() {
        for (int i = 0; i < kRaises; ++i) bus.Raise(EnemyDieEvent(SceneViewType::GamePlay));
    }
    void Call() {
        for (int i = 0; i < kRaises; ++i) {
            // One event per raise, shared by all the handlers, to match the single event object
            // the other two paths build per raise.
            const EnemyDieEvent e(SceneViewType::GamePlay);
            for (const auto& fn : functions) fn(e);
        }
    }
    void Signal() {
        for (int i = 0; i < kRaises; ++i) signal(EnemyDieEvent(SceneViewType::GamePlay));
    }

    // Must not grow after construction, because the delegates and lambdas hold the addresses of
    // its elements. Being declared first, it is also destroyed last, after everything that points
    // into it.
    std::vector<Listener> listeners;
    EventManager bus;
    std::vector<std::function<void(const EnemyDieEvent&)>> functions;
    boost::signals2::signal<void(const EnemyDieEvent&)> signal;
};

} // namespace

Figures MeasureDispatchFigures() {
    engine::Log::SetEcho(false);
    Figures out;
    out.push_back({"hook_vs_loop", HookVsLoop(), "x", Figure::Goal::AtMost, 1.5, "10,000 components"});
    out.push_back({"resume_vs_function", ResumeVsFunction(), "x", Figure::Goal::AtMost, 2, "10,000 routines"});
    Buses six(6), one(1);
    out.push_back({"raise_vs_function", SideBySideRatio([&] { six.Raise(); }, [&] { six.Call(); }), "x",
                   Figure::Goal::AtMost, 2, "6 handlers"});
    // With one handler, the fixed cost of a raise is not spread over several calls, so it shows
    // more clearly than with six.
    out.push_back({"raise_vs_function_1", SideBySideRatio([&] { one.Raise(); }, [&] { one.Call(); }), "x",
                   Figure::Goal::AtMost, 2, "1 handler"});
    // Here the signal is the side under test and the goal is a minimum: it should take at least
    // five times as long as the bus for the same six handlers.
    out.push_back({"signals2_vs_raise", SideBySideRatio([&] { six.Signal(); }, [&] { six.Raise(); }), "x",
                   Figure::Goal::AtLeast, 5, "6 handlers"});
    return out;
}

} // namespace bench
