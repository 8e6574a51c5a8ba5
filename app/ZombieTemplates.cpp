// The zombie templates. Models are about 1.8 units tall at scale 1; the battle spawns them at 5.2.
#include <string>

#include "app/BattleTemplates.h"
#include "app/ModelBuilders.h"
#include "battle/ObjectPool.h"
#include "core/Layers.h"
#include "enemies/EnemyAnimation.h"
#include "enemies/EnemyTakeDamage.h"
#include "enemies/PathFinder.h"
#include "enemies/RagdollToggle.h"
#include "enemies/Zombie1.h"
#include "enemies/Zombie3_Tank.h"
#include "enemies/ZombieFat.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/LocalAvoidance.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/Sensor.h"

namespace app {
namespace {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, glm::vec3 at) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(at);
    return child;
}

struct Build {
    EnemyType type;
    float bulk; // girth of the body parts
};

// A body part that takes damage: a collider with a receiver (put on the Enemy layer by SetLayer).
// The parts are the hit volumes only; the body drawn is the kind's procedural model.
void Capsule(engine::GameObject* model, const std::string& name, glm::vec3 at, float radius, float height) {
    engine::GameObject* part = Child(model, name, at);
    part->AddComponent<engine::CapsuleCollider>(radius, height, 1);
    part->AddComponent<EnemyTakeDamage>();
}

void Head(engine::GameObject* model, glm::vec3 at, float radius) {
    engine::GameObject* part = Child(model, "Head", at);
    part->AddComponent<engine::SphereCollider>(radius);
    part->AddComponent<EnemyTakeDamage>();
}

template <class Z>
engine::GameObject* BuildZombie(const std::string& name, Build build) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Z* zombie = root->AddComponent<Z>();
    zombie->Finder = root->template AddComponent<PathFinder>();
    // Agent sizes in world units, for a body spawned at scale 5.2.
    zombie->Finder->SetRadius(1.0f * build.bulk);
    zombie->Finder->SetHeight(9.0f);
    root->AddComponent<engine::LocalAvoidance>();
    // The hit volumes (and the tank's plate) move with the body: one entry in the physics world, so
    // a walking crowd costs one update a zombie.
    root->AddComponent<engine::ColliderGroup>();

    engine::GameObject* model = Child(root, "Model", glm::vec3(0));
    zombie->animator = model->AddComponent<engine::Animator>();
    zombie->animator->SetController(kZombieAnimator);
    zombie->enemyAnimation = model->AddComponent<EnemyAnimation>();
    RagdollToggle* ragdoll = model->AddComponent<RagdollToggle>();
    ragdoll->Animator = zombie->animator;
    BuildZombieModel(build.type, model->transform());
    Capsule(model, "Body", {0, 0.95f, 0}, 0.22f * build.bulk, 1.1f);
    Head(model, {0, 1.62f, 0}, 0.14f * build.bulk);
    Capsule(model, "Legs", {0, 0.4f, 0}, 0.16f * build.bulk, 0.8f);

    zombie->centerBody = &Child(root, "centerBody", {0, 0.95f, 0})->transform();
    // The volume the officer's front box counts: solid (queries ignore triggers) on its own layer.
    engine::GameObject* detection = Child(root, "boxTriggerPlayer", {0, 0.9f, 0});
    detection->AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.8f, 0.5f) * build.bulk);
    detection->SetLayer(Layers::TriggerEnemy);
    zombie->boxTriggerPlayer = detection;

    zombie->GetColliderAndScript();
    zombie->SetLayer();
    // What a body's first life would build, built with the body (the pools build bodies ahead).
    zombie->PrepareBehaviour();
    ragdoll->GetRigid();
    return root;
}

void AddArmour(engine::GameObject* root) {
    // A plate in front of the torso (the zombie faces its local +z), from the hips to the shoulders:
    // shots at the body, where the officer aims by default, make the tank shield itself. The head
    // above it and the legs below stay bare, the targets a careful player aims for. The plate hangs
    // from the root, outside the model's ragdoll, which would switch it off with the ragdoll.
    const glm::vec3 at(0, 1.05f, 0.34f), size(0.7f, 0.6f, 0.08f);
    engine::GameObject* plate = Child(root, "ArmourChest", at);
    plate->AddComponent<engine::BoxCollider>(size);
    plate->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box(size)),
                                              glm::vec4(0.35f, 0.37f, 0.4f, 1)); // the armour is seen
    plate->SetLayer(Layers::Enemy3NoDamage);
}

void AddBlastSensor(ZombieFat* zombie) {
    // Casts measure world units while the zombie stands at scale 5.2: the box starts about 5 units
    // behind the zombie and sweeps 12 units along its facing, 12 wide and 8 high.
    engine::GameObject* blast = Child(zombie->gameObject(), "BlastSensor", {0, 0.8f, -1.0f});
    zombie->sensor = blast->AddComponent<Sensor>();
    zombie->sensor->hitMask = static_cast<int>(Layers::Mask(Layers::Enemy));
    zombie->sensor->raycastType = Sensor::Type::FullBoxCast;
    zombie->sensor->raycastLength = 12.0f;
    zombie->sensor->customThinDimension = true;
    zombie->sensor->thinDimension = Vec2(12.0f, 8.0f);
}

} // namespace

void RegisterZombieTemplates(ObjectPool& pool) {
    engine::Templates::Register(kZombieTemplates[1], [] { return BuildZombie<Zombie1>(kZombieTemplates[1], {EnemyType::Zombie1, 1.0f}); });
    engine::Templates::Register(kZombieTemplates[2], [] { return BuildZombie<Zombie1>(kZombieTemplates[2], {EnemyType::Zombie2, 0.9f}); });
    engine::Templates::Register(kZombieTemplates[3], [] {
        engine::GameObject* root = BuildZombie<Zombie3_Tank>(kZombieTemplates[3], {EnemyType::Zombie3, 1.3f});
        AddArmour(root);
        return root;
    });
    engine::Templates::Register(kZombieTemplates[4], [] {
        engine::GameObject* root = BuildZombie<ZombieFat>(kZombieTemplates[4], {EnemyType::Zombie4, 1.5f});
        AddBlastSensor(root->GetComponent<ZombieFat>());
        return root;
    });
    pool.zombies.clear();
    for (const char* name : kZombieTemplates) pool.zombies.push_back(engine::Prefab{name});
}

} // namespace app
