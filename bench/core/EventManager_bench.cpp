// Cost of one raise on the bus: a lookup by event class and a pass over its handlers, with a
// fresh event object per raise as the game makes them.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
struct Counter {
    int deaths = 0;
    void EnemyDieCallback(const EnemyDieEvent&) { ++deaths; }
};

void BM_RaiseEnemyDie(benchmark::State& state) {
    EventManager bus;
    std::vector<Counter> listeners(static_cast<std::size_t>(state.range(0)));
    for (Counter& c : listeners) bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Counter::EnemyDieCallback>(&c));
    for (auto _ : state) bus.Raise(EnemyDieEvent(SceneViewType::GamePlay));
    benchmark::DoNotOptimize(listeners.front().deaths);
}
// 6 is the game's own count of EnemyDieEvent listeners in a battle.
BENCHMARK(BM_RaiseEnemyDie)->Arg(0)->Arg(1)->Arg(6)->Arg(64);

void BM_AddAndRemoveListener(benchmark::State& state) {
    EventManager bus;
    std::vector<Counter> others(static_cast<std::size_t>(state.range(0)));
    for (Counter& c : others) bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Counter::EnemyDieCallback>(&c));
    Counter mine;
    for (auto _ : state) {
        bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Counter::EnemyDieCallback>(&mine));
        bus.RemoveListener(EventDelegate<EnemyDieEvent>::Of<&Counter::EnemyDieCallback>(&mine));
    }
}
BENCHMARK(BM_AddAndRemoveListener)->Arg(6)->Arg(64);
} // namespace
