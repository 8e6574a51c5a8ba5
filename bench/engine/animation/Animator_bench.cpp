// Animation evaluation per object for 100 and 1,000 zombie-like animators: one frame of the
// animation phase (clocks, transitions, events) and the same with every pose blended, as a drawn
// frame asks for it. The controller has a base layer with looping and one-shot clips, events, and
// an upper-body layer at half weight; a few animators are mid cross-fade at any time.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Each Attack trigger gives a full round trip: Run fades to Attack over 0.1, and Attack, which
// does not loop and has no condition on its way out, fades back to Run by exit time alone. The
// names under "function" must match the messages that Receiver registers below.
const char* kController = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsRun", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 1}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Run", "pose": "run", "length": 0.7, "loop": true, "speedParameter": "Speed",
       "events": [{"time": 0.1, "function": "Step"}, {"time": 0.45, "function": "Step"}],
       "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}], "duration": 0.1}]},
      {"name": "Attack", "pose": "attack", "length": 1.2,
       "events": [{"time": 0.5, "function": "TakeDamagePlayer"}, {"time": 1.1, "function": "ZombieAttackComplete"}],
       "transitions": [{"to": "Run", "exitTime": 0.95, "duration": 0.15}]}]},
    {"name": "Upper", "weight": 0.5, "mask": ["Spine", "Head", "LeftUpperArm", "RightUpperArm"],
     "states": [{"name": "Idle", "pose": "idle", "length": 2, "loop": true}]}]
})";

class Receiver : public Component {
public:
    int calls = 0;
    // Registers one handler for each function name the controller's events use, so events reach
    // real code and their delivery is part of the measured cost.
    Receiver() {
        for (const char* name : {"Step", "TakeDamagePlayer", "ZombieAttackComplete"})
            RegisterMessage(name, [this](const MessageArg&) { ++calls; });
    }
};

// Sets up the crowd outside the timed loop, then runs only the animation phase, so no other phase
// of a frame is counted. The engine is a local declared ahead of the objects and outlives the
// plain Animator pointers.
void RunAnimators(benchmark::State& state, bool withPoses) {
    Log::SetEcho(false);
    Engine engine;
    auto* system = engine.AddSystem<AnimationSystem>();
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader(system->poses()).Parse(nlohmann::json::parse(kController), "zombie",
                                                                      "bench", errors);
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to keep a null controller away from the animators.
    if (!controller) {
        state.SkipWithError("the controller does not load");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Zombie");
        o->AddComponent<Receiver>();
        Animator* a = o->AddComponent<Animator>();
        a->SetController(controller);
        // Speeds step through 0.8, 0.9, 1.0, 1.1 and 1.2, and start offsets through 0 to 6/7, so
        // the animators do not loop or fire their events in lockstep.
        a->SetFloat("Speed", 0.8f + 0.4f * static_cast<float>(i % 5) / 4.0f);
        a->Play("Run", 0, static_cast<float>(i % 7) / 7.0f);
        animators.push_back(a);
    }
    // Picks who attacks: with 1,000 animators, frame 0 triggers 0, 120, up to 960, nine in all,
    // while frame 40 triggers eight. With 100 animators, frames 100 to 119 trigger none.
    int frame = 0;
    for (auto _ : state) {
        // Every animator attacks about once every two seconds, staggered.
        for (int i = frame % 120; i < count; i += 120) animators[i]->SetTrigger("Attack");
        Time::BeginFrame(1.0f / 60.0f);
        system->OnPhase(FramePhase::Animation);
        // Asked for after the phase has run, so the pose belongs to this frame.
        if (withPoses)
            for (Animator* a : animators) benchmark::DoNotOptimize(a->pose());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is animators per second and kInvert turns it over: 1,000 iterations of 100
    // animators in 0.5 s give 200,000 per second, shown as 5 microseconds each.
    state.counters["seconds_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::SetEcho(true);
}

void BM_AnimatorEvaluate(benchmark::State& state) { RunAnimators(state, false); }
void BM_AnimatorEvaluateWithPoses(benchmark::State& state) { RunAnimators(state, true); }

BENCHMARK(BM_AnimatorEvaluate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorEvaluateWithPoses)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
