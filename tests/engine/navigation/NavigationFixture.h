#pragma once
// A walled field: ground x in [-10, 10], z in [-20, 20] at y = 0 (layer 8, under "Map", which holds
// the graph), and a wall across z = 0 from x = -10 to x = 4 (layer 9, an obstacle), leaving a gap
// at x in [4, 10]. Agents crossing from z < 0 to z > 0 have to go through the gap.
#include <cmath>
#include <functional>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/navigation/LocalAvoidance.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

// An agent that counts its arrivals.
class CountingAgent : public engine::PathAgent {
public:
    int arrivals = 0;
    std::function<void()> onArrival;

protected:
    void OnTargetReached() override {
        ++arrivals;
        if (onArrival) onArrival();
    }
};

// The field and its agents, in the engine that is current when it is made.
struct NavigationField {
    static constexpr int kGround = 8, kObstacle = 9;

    NavigationField() {
        map = engine::GameObject::Create("Map");
        graph = map->AddComponent<engine::NavMeshGraph>();
        graph->SetWalkableMask(1 << kGround);
        graph->SetObstacleMask(1 << kObstacle);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetParent(&map->transform());
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->SetLayer(kGround);
        ground->AddComponent<engine::BoxCollider>(glm::vec3(20, 1, 40));
        wall = engine::GameObject::Create("Wall");
        wall->transform().SetPosition({-3, 1, 0});
        wall->SetLayer(kObstacle);
        wall->AddComponent<engine::BoxCollider>(glm::vec3(14, 2, 1));
    }

    CountingAgent* SpawnAgent(const std::string& name, const glm::vec3& at, bool avoidance = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<CountingAgent>();
        agent->SetMaxSpeed(5.0f);
        if (avoidance) o->AddComponent<engine::LocalAvoidance>();
        return agent;
    }

    static bool InsideWall(const glm::vec3& p) { return p.x < 4.0f && std::abs(p.z) < 0.5f; }

    engine::GameObject* map;
    engine::GameObject* wall;
    engine::NavMeshGraph* graph;
};

class NavigationTest : public EngineTest, protected NavigationField {};
