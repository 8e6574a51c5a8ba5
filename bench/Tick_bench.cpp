// One frame of N components ticked by the TickManager against N components with their own Update.
#include <benchmark/benchmark.h>

#include "app/FrameworkTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/tick/TickableBehaviour.h"

using namespace engine;
using Corvane::Core::Runtime::TickManager::TickableBehaviour;

namespace {

// The same small piece of work in both forms.
class TickedMover : public TickableBehaviour {
public:
    void OnTickableUpdated(float dt) override { travelled += dt; }
    float travelled = 0;
};

class UpdatedMover : public Component {
    friend HookAccess;

public:
    float travelled = 0;

protected:
    void Update() override { travelled += Time::deltaTime(); }
};

template <class Mover>
void RunFrames(benchmark::State& state) {
    Log::SetEcho(false);
    app::RegisterFrameworkTemplates();
    Engine engine;
    HeadlessDriver driver(engine);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("Mover")->AddComponent<Mover>();
    driver.Step(1); // Start hooks out of the way
    for (auto _ : state) driver.Step(1);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TickManagerDispatch(benchmark::State& state) { RunFrames<TickedMover>(state); }
void BM_PerComponentUpdate(benchmark::State& state) { RunFrames<UpdatedMover>(state); }

} // namespace

BENCHMARK(BM_TickManagerDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerComponentUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
