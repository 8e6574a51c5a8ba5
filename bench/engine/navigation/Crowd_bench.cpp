// Path agents on a walled field of 200 x 200 units: the cost of one crowd step (path searches,
// steering, avoidance, moving the transforms) per agent for 30, 300 and 1,000 agents that keep
// walking to fresh random goals; and the cost of scanning a battle-map-sized graph.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/LocalAvoidance.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Layer numbers, not masks: the graph gets them as 1 << 8 and 1 << 9, which lets one scan tell
// ground from obstacles.
constexpr int kGround = 8, kObstacle = 9;

// One generator for the whole process. Its fixed seed makes a run repeatable, but the draws carry
// on from one benchmark call to the next, so a layout depends on what ran before it.
std::mt19937& Rng() {
    static std::mt19937 rng(11);
    return rng;
}

// The braces fix the order of the draws: x first, then z.
glm::vec3 RandomSpot(float half) {
    std::uniform_real_distribution<float> at(-half, half);
    return {at(Rng()), 0.0f, at(Rng())};
}

// Walks on to a new goal whenever it arrives, so the crowd never settles.
class Wanderer : public PathAgent {
public:
    float half = 90.0f;

protected:
    // The destination has to be set before the search that heads for it. Arrivals happen inside
    // UpdateAgents, so these repeat searches fall within the timed step.
    void OnTargetReached() override {
        SetDestination(RandomSpot(half));
        SearchPath();
    }
};

// Returns the graph unscanned; the caller scans once everything is in place. The ground box is 1
// high and centred at -0.5, so its top lies at height 0, where RandomSpot puts agents and goals.
// Obstacles are 2 high and centred at 1, so they stand on it.
NavMeshGraph* BuildField(float half, int obstacles) {
    GameObject* map = GameObject::Create("Map");
    auto* graph = map->AddComponent<NavMeshGraph>();
    graph->SetWalkableMask(1 << kGround);
    graph->SetObstacleMask(1 << kObstacle);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetParent(&map->transform());
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->SetLayer(kGround);
    ground->AddComponent<BoxCollider>(glm::vec3(2 * half, 1, 2 * half));
    for (int i = 0; i < obstacles; ++i) {
        GameObject* o = GameObject::Create("Obstacle");
        o->transform().SetPosition(RandomSpot(half * 0.9f) + glm::vec3(0, 1, 0));
        // Turns the 4 x 1 walls to varied but repeatable angles: 0, 37, 74, 111, 148, then 185
        // wraps to 5.
        o->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 180), 0});
        o->SetLayer(kObstacle);
        o->AddComponent<BoxCollider>(glm::vec3(4, 2, 1));
    }
    return graph;
}

void BM_CrowdStepPerAgent(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Scanned before any agent exists, because each one searches for a path as soon as it is set
    // up.
    BuildField(100.0f, 40)->Scan();
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Agent");
        o->transform().SetPosition(RandomSpot(90.0f));
        auto* agent = o->AddComponent<Wanderer>();
        o->AddComponent<LocalAvoidance>();
        agent->SetMaxSpeed(4.0f);
        agent->SetDestination(RandomSpot(90.0f));
        agent->SearchPath();
    }
    NavigationWorld& world = NavigationWorld::Current();
    for (int i = 0; i < 60; ++i) world.UpdateAgents(1.0f / 60.0f); // past the first searches
    for (auto _ : state) world.UpdateAgents(1.0f / 60.0f);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    // This flag multiplies by the iterations itself, so only the agent count is passed. With 300
    // agents, 1,000 steps in 0.6 s come out as 2 microseconds per agent.
    state.counters["per_agent"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A battle map: 20 x 70 units of ground with a dozen obstacles.
void BM_ScanBattleMap(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* map = GameObject::Create("Map");
    auto* graph = map->AddComponent<NavMeshGraph>();
    graph->SetWalkableMask(1 << kGround);
    graph->SetObstacleMask(1 << kObstacle);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetParent(&map->transform());
    // Centred here, the ground spans x from -2 to 18 and z from 70 to 140. The obstacles below
    // stand at x 0 to 15 and z 80 to 135, so all twelve lie on it.
    ground->transform().SetPosition({8, -0.5f, 105});
    ground->SetLayer(kGround);
    ground->AddComponent<BoxCollider>(glm::vec3(20, 1, 70));
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::Create("Obstacle");
        o->transform().SetPosition({static_cast<float>(i % 4) * 5.0f, 1.0f, 80.0f + static_cast<float>(i) * 5.0f});
        o->SetLayer(kObstacle);
        o->AddComponent<BoxCollider>(glm::vec3(1.5f, 2, 1.5f));
    }
    // The layout does not change between iterations, so each one scans the same map again.
    for (auto _ : state) benchmark::DoNotOptimize(graph->Scan());
}

BENCHMARK(BM_CrowdStepPerAgent)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanBattleMap)->Unit(benchmark::kMillisecond);

} // namespace
