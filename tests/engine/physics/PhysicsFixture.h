#pragma once
// A small scene for physics queries, looking down +z from the origin:
//   "Box"     unit box at (0, 0, 5), layer 0
//   "Trigger" trigger box at (0, 0, 3), layer 0 (never reported)
//   "Sphere"  sphere of radius 0.5 at (0, 0, 10), layer 1
//   "Capsule" upright capsule (radius 0.5, height 2) at (3, 0, 5), layer 0
//   "Ground"  triangle mesh quad at y = -1 spanning x, z in [-10, 20], layer 2
#include <string>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        box = Place("Box", {0, 0, 5}, 0)->AddComponent<engine::BoxCollider>();
        trigger = Place("Trigger", {0, 0, 3}, 0)->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        sphere = Place("Sphere", {0, 0, 10}, 1)->AddComponent<engine::SphereCollider>(0.5f);
        capsule = Place("Capsule", {3, 0, 5}, 0)->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
        ground = Place("Ground", {0, -1, 0}, 2)->AddComponent<engine::MeshCollider>(
            std::vector<glm::vec3>{{-10, 0, -10}, {20, 0, -10}, {20, 0, 20}, {-10, 0, 20}}, std::vector<int>{0, 1, 2, 0, 2, 3});
    }

    static engine::GameObject* Place(const std::string& name, const glm::vec3& at, int layer) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o;
    }
    // Name of the hit collider's object, or "" when there is none.
    static std::string NameOf(const engine::RaycastHit& hit) {
        return hit.collider ? hit.collider->gameObject()->name() : std::string();
    }

    engine::BoxCollider* box;
    engine::BoxCollider* trigger;
    engine::SphereCollider* sphere;
    engine::CapsuleCollider* capsule;
    engine::MeshCollider* ground;
};
