// Physics queries in a field of colliders (boxes, spheres and capsules scattered over 100 x 100
// units): rays, first-hit box sweeps and all-hits box sweeps per second, and the cost of syncing
// every collider after all of them moved (a frame of walking zombies).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A repeatable scene plus a fixed set of queries, built before timing starts. The objects vector
// holds plain pointers and frees nothing.
struct Field {
    explicit Field(int colliders) {
        Log::SetEcho(false);
        // A fresh generator per Field gives the same scene for the same count, and the first 100
        // bodies of the 1,000 field match those of the 100 field.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-50.0f, 50.0f), height(0.0f, 3.0f), size(0.3f, 2.0f);
        for (int i = 0; i < colliders; ++i) {
            GameObject* o = GameObject::Create("Body");
            o->transform().SetPosition({at(rng), height(rng), at(rng)});
            // Layers run from 0 to 3. The query mask 0b0111 takes 0, 1 and 2, so a quarter of the
            // bodies must be filtered out. Shapes cycle by three and layers by four, so every
            // shape appears on every layer.
            o->SetLayer(i % 4);
            switch (i % 3) {
            case 0: o->AddComponent<BoxCollider>(glm::vec3(size(rng), size(rng), size(rng))); break;
            case 1: o->AddComponent<SphereCollider>(size(rng) * 0.5f); break;
            default: o->AddComponent<CapsuleCollider>(size(rng) * 0.3f, size(rng) * 2.0f); break;
            }
            objects.push_back(o);
        }
        std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
        // Drawn ahead so that the timed loops spend nothing on random numbers. The directions are
        // level and of length 1. The count must stay 256, because the loops wrap with i & 255:
        // query 256 uses entry 0 again.
        for (int i = 0; i < 256; ++i) {
            const float a = turn(rng);
            origins.push_back({at(rng), 1.0f, at(rng)});
            directions.push_back({std::cos(a), 0.0f, std::sin(a)});
        }
        // Takes in the new colliders now, so the first timed query does not pay for them.
        PhysicsWorld::Current().Sync();
    }
    // Members are built before the constructor body runs, so the engine is already there when the
    // body creates its objects.
    Engine engine;
    std::vector<GameObject*> objects;
    std::vector<glm::vec3> origins, directions;
};

void BM_Raycast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The bool adds 0 or 1, so hits divided by i is the share of rays that struck something.
        hits += Physics::Raycast(field.origins[i & 255], field.directions[i & 255], hit, 30.0f, 0b0111);
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_BoxCast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // glm takes w first, so this rotation is the identity: the box keeps its axes whichever
        // way it is swept.
        hits += Physics::BoxCast(field.origins[i & 255], {0.5f, 1.0f, 0.1f}, field.directions[i & 255], hit,
                                 glm::quat(1, 0, 0, 0), 10.0f, 0b0111);
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}

void BM_BoxCastAll(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // One sweep can add several hits, hence a mean per sweep instead of a share. Building and
        // freeing the result is part of the time.
        hits += Physics::BoxCastAll(field.origins[i & 255], {1.0f, 1.0f, 0.1f}, field.directions[i & 255],
                                    glm::quat(1, 0, 0, 0), 10.0f, 0b0111)
                    .size();
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hits_per_sweep"] = static_cast<double>(hits) / static_cast<double>(i);
}

// Every collider moved, then one query: the sync a frame of moving zombies costs.
void BM_SyncAllMoved(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        // Moves forward while step is at most 1, then back until it passes 2 and restarts, about
        // 100 frames each way. Moving the transforms is timed along with the sync.
        for (GameObject* o : field.objects) o->transform().Translate({0.0f, 0.0f, step > 1.0f ? -0.01f : 0.01f}, true);
        if (step > 2.0f) step = 0.0f;
        PhysicsWorld::Current().Sync();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000);
BENCHMARK(BM_BoxCast)->Arg(100)->Arg(1000);
BENCHMARK(BM_BoxCastAll)->Arg(100)->Arg(1000);
BENCHMARK(BM_SyncAllMoved)->Arg(100)->Arg(1000);

} // namespace
