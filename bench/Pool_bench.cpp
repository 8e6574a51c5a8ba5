// Taking and returning pooled copies against instantiating and destroying them, one frame per
// round (the frame flushes the destroyed objects).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/pool/FastPool.h"
#include "framework/pool/FastPoolManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Pool;

namespace {

// Sits on both the root and the child of the template, so enabling a copy has a hook to run at
// each level of the hierarchy.
class Payload : public Component {
protected:
    void OnEnable() override { ++enables; }

public:
    int enables = 0;
};

// The prefab handle is built once, but the registration is tested on every call, because
// Templates::Clear can empty the registry between benchmarks. BM_InstantiateAndDestroy calls this
// for each copy, so its timing includes that lookup.
const Prefab& Effect() {
    static const Prefab prefab{"BenchEffect"};
    if (!Templates::Has(prefab.name)) {
        Templates::Register(prefab.name, [] {
            GameObject* root = GameObject::Create("BenchEffect");
            root->AddComponent<Payload>();
            GameObject* child = GameObject::Create("Glow");
            child->transform().SetParent(&root->transform(), false);
            child->AddComponent<Payload>();
            return root;
        });
    }
    return prefab;
}

// The engine, driver, manager and pool are built before the loop, so their cost stays out of the
// timing.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    HeadlessDriver driver(engine);
    GameObject::Create("Pools")->AddComponent<FastPoolManager>();
    const int n = static_cast<int>(state.range(0));
    FastPool* pool = FastPoolManager::CreatePool(Effect(), true, n, 0);
    std::vector<GameObject*> taken(static_cast<std::size_t>(n));
    for (auto _ : state) {
        // All n copies are taken before the first goes back, so a round needs n objects out at
        // once; returning each one straight away could keep reusing the same copy.
        for (int i = 0; i < n; ++i) taken[i] = pool->FastInstantiate(glm::vec3(i, 0, 0), glm::quat(1, 0, 0, 0));
        for (int i = 0; i < n; ++i) pool->FastDestroy(taken[i]);
        driver.Step(1);
    }
    // One item is one take and return: 10 rounds at n = 1000 count as 10000, which makes the rates
    // of different sizes comparable.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    HeadlessDriver driver(engine);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> made(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) made[i] = Templates::Instantiate(Effect(), glm::vec3(i, 0, 0), glm::quat(1, 0, 0, 0));
        for (int i = 0; i < n; ++i) Destroy(made[i]);
        // Must stay inside the timed loop: Destroy leaves the removal to the frame, so without
        // this step its cost would be missed and dead objects would pile up from round to round.
        driver.Step(1);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_PoolTakeAndReturn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateAndDestroy)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
