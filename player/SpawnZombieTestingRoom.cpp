/*
 * Spawns the testing room's zombies through the game's object pool. Start() places the first at
 * posEnd; after that each death event from the room brings the next one at posStart, so the chain
 * runs on deaths and not on a timer. Both paths share Spawn() for placing and set-up, and both end
 * by switching off the path finder's movement. The component hears deaths only while it is
 * enabled.
 */
#include "player/SpawnZombieTestingRoom.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/EnemyDieEvent.h"
#include "enemies/EnemyBase.h"
#include "enemies/PathFinder.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "player/AnimatorParamerters.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
// Gives null when the pool, the marker or the pooled zombie is missing; both callers then leave
// the room without a new zombie.
EnemyBase* Spawn(EnemyType type, engine::Transform* at) {
    ObjectPool* pool = GameManager::Instance()->objectPool;
    if (!pool || !at) return nullptr;
    EnemyBase* zombie = pool->InstantiateEnemy(type, at->position());
    if (!zombie) return nullptr;
    // Half a turn: facing -z, toward the officer.
    zombie->transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    // The room's zombies stand as tall as the battle's, beside an officer of the same size.
    zombie->transform().SetLocalScale(Vec3(GameController::kZombieScale));
    zombie->enemyType = type;
    // The stats are looked up by the same type that the pool was asked for, so model and data
    // agree.
    zombie->SetInfo(GameManager::Instance()->GetEnemyData(type), type);
    return zombie;
}
void StandStill(EnemyBase* zombie) {
    if (zombie && zombie->Finder) zombie->Finder->SetMoving(false);
}
} // namespace

void SpawnZombieTestingRoom::OnEnable() {
    // Paired with the removal in OnDisable(), which builds the same delegate from the same method
    // and object.
    EventManager::Instance().AddListener(EventDelegate<EnemyDieEvent>::Of<&SpawnZombieTestingRoom::EnemyDieCallback>(this));
}

void SpawnZombieTestingRoom::OnDisable() {
    EventManager::Instance().RemoveListener(
        EventDelegate<EnemyDieEvent>::Of<&SpawnZombieTestingRoom::EnemyDieCallback>(this));
}

void SpawnZombieTestingRoom::Start() {
    EnemyBase* zombie = Spawn(EnemyType::Zombie1, posEnd);
    if (!zombie) return;
    zombie->SetAnimation(AnimatorParamerters::EnemyWalk);
    StandStill(zombie);
}

void SpawnZombieTestingRoom::EnemyDieCallback(const EnemyDieEvent& e) {
    // The event also carries the view it happened in; deaths elsewhere must not add zombies here.
    if (e.SceneView != SceneViewType::RoomTesting) return;
    // The number is cast straight to the enum, so these bounds depend on the numeric values of
    // EnemyType.
    const auto type = static_cast<EnemyType>(engine::Random::Range(1, 5));
    EnemyBase* zombie = Spawn(type, posStart);
    if (!zombie) return;
    if (posEnd) zombie->Move(posEnd->position());
    // Comes after Move() so that switching movement off has the last word.
    StandStill(zombie);
}
