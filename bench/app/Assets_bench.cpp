// Start-up and spawn costs of the procedural assets: synthesising every sound clip (the music
// dominates; clips are synthesised on first play, so a headless run pays only what it plays), and
// building the jointed models that the officer and zombie templates make at every instantiation.
#include <benchmark/benchmark.h>

#include "app/ModelBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

void BM_SynthesiseGunshot(benchmark::State& state) {
    engine::GunshotRecipe shot; // a pistol
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::Gunshot(shot, 44100).data());
}
BENCHMARK(BM_SynthesiseGunshot)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
    engine::MusicRecipe main;
    main.bpm = 116;
    main.bars = 8;
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundSynth::Music(main, 44100).data());
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

void BM_BuildZombieModel(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        engine::GameObject* z = engine::GameObject::Create("Zombie");
        app::BuildZombieModel(EnemyType::Zombie3, z->transform());
        state.PauseTiming();
        engine::World::Current().DestroyImmediate(z);
        engine::World::Current().FlushDestroyQueue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildZombieModel)->Unit(benchmark::kMicrosecond);

} // namespace
