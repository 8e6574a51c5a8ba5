// The costs the effects add to every frame, windowed or not: simulating particle systems (headless
// runs pay this too) and building the camera-facing quads of particles, lines and trails (only a
// drawn frame pays it). Counts follow a busy battle: 20 and 60 live effects of 24 particles.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

ParticleSettings Blood() {
    ParticleSettings s;
    s.looping = true;
    s.duration = 0.5f;
    s.rateOverTime = 48; // about 24 particles alive at any time
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.gravity = 1.0f;
    s.drag = 0.5f;
    s.blend = ParticleBlend::Alpha;
    return s;
}

std::vector<ParticleSystem*> MakeEffects(int count) {
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Effect");
        o->transform().SetPosition({float(i % 16), 2, 90.0f + float(i)});
        effects.push_back(o->AddComponent<ParticleSystem>(Blood()));
    }
    for (int f = 0; f < 60; ++f)
        for (ParticleSystem* p : effects) p->Simulate(1.0f / 60.0f); // into the steady state
    return effects;
}

void BM_ParticleSimulation(benchmark::State& state) {
    Engine engine;
    const auto effects = MakeEffects(int(state.range(0)));
    for (auto _ : state)
        for (ParticleSystem* p : effects) p->Simulate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["particles"] = benchmark::Counter(double(effects.front()->particleCount() * int(effects.size())));
}
BENCHMARK(BM_ParticleSimulation)->Arg(20)->Arg(60);

void BM_EffectGeometry(benchmark::State& state) {
    Engine engine;
    const auto effects = MakeEffects(int(state.range(0)));
    const RenderView view = RenderView::LookAt({8, 16, 58}, {8, 4, 100}, 50, 16.0f / 9.0f);
    EffectGeometry geometry(view);
    for (auto _ : state) {
        geometry.Clear();
        for (ParticleSystem* p : effects) geometry.AddParticles(*p);
        benchmark::DoNotOptimize(geometry.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EffectGeometry)->Arg(20)->Arg(60);

} // namespace
