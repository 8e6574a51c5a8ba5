/*
 * Runs a pooled zombie body through its lives. SetInfo fills in data, health and behaviour,
 * StartCalculate sets the state machine going, and Update steps it during GamePlay. Damage lowers
 * Hp; at zero OnDie stops movement and attack, retires the behaviour and starts the routine that
 * plays the death, raises EnemyDieEvent and later hands the body to the pool. The behaviour moves
 * between aiBehaviour (alive) and retiredBehaviour (waiting for the next life), so code that may
 * cause a death checks aiBehaviour again afterwards.
 */
#include "enemies/Zombie1.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyAnimation.h"
#include "enemies/EnemyBehavior.h"
#include "enemies/EnemyTakeDamage.h"
#include "enemies/PathFinder.h"
#include "engine/automation/Trace.h"
#include "engine/core/Prefetch.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/LocalAvoidance.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "player/AnimatorParamerters.h"
#include "player/PlayerBase.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

// --- lifecycle ---

Zombie1::Zombie1() = default;
Zombie1::~Zombie1() {
    // The frames this body brought serve the next body built.
    engine::FrameAllocator::ReturnBlocks(atkFrameBytes, atkFrameBytes ? 1 : 0);
    // A size of 0 passes a count of 0, so a body that brought no frames hands none on.
    engine::FrameAllocator::ReturnBlocks(dieFrameBytes, dieFrameBytes ? 1 : 0);
}

void Zombie1::Awake() {
    rvoController = GetComponent<engine::LocalAvoidance>();
    // The clip events reach the zombie through this pointer; while it is null they return at once
    // and no blow lands.
    if (enemyAnimation) enemyAnimation->enemy = this;
}

void Zombie1::OnEnable() {
    for (EnemyTakeDamage* receiver : objTakeDamages) receiver->enemyBase = this;
    // The ticket lets OnDisable remove exactly this handler; left in place, a body enabled again
    // would handle the end of one attack twice.
    atkCompleteTicket = atkComplete.Add([this] { AttackComplete(); });
    EventManager::Instance().AddListener(EventDelegate<PlayerDieEvent>::Of<&Zombie1::PlayerDieCallback>(this));
}

void Zombie1::OnDisable() {
    atkComplete.Remove(atkCompleteTicket);
    atkCompleteTicket = 0;
    EventManager::Instance().RemoveListener(EventDelegate<PlayerDieEvent>::Of<&Zombie1::PlayerDieCallback>(this));
}

void Zombie1::Start() {
    if (boxTriggerPlayer) boxTriggerPlayer->SetActive(true);
}

// Each stage follows a pointer that the one before it asked for: 0 this body's fields, 1 the
// behaviour object, then the machine's links, so stage 2 asks for link 0 and stage 5 for link 3.
void Zombie1::UpdateAhead(int stage) const {
    if (stage == 0) {
        engine::PrefetchBytes(&aiBehaviour);
        engine::PrefetchBytes<true>(&curAiState);
    } else if (!aiBehaviour) {
        return;
    } else if (stage == 1) {
        engine::PrefetchBytes(aiBehaviour.get());
    } else {
        aiBehaviour->AskAhead(stage - 2);
    }
}

void Zombie1::Update() {
    if (!aiBehaviour || SceneViewManager::Instance()->sceneView != SceneViewType::GamePlay) return;
    aiBehaviour->Update(engine::Time::deltaTime());
    // Checked again because a death during the call empties aiBehaviour. DropBehaviour moves the
    // object to retiredBehaviour, so it is not freed while its own Update is still running.
    if (aiBehaviour) curAiState = aiBehaviour->GetCurrentState();
}

// --- set-up ---

void Zombie1::PrepareBehaviour() {
    // Does its work once: a body that has a behaviour, live or retired, is already prepared.
    if (aiBehaviour || retiredBehaviour) return;
    aiBehaviour = std::make_unique<EnemyBehavior>(this);
    // Leaves the new behaviour as a death would, with its machine set aside, so the first SetInfo
    // revives it like any later one.
    aiBehaviour->Dispose();
    retiredBehaviour = std::move(aiBehaviour);
    // The body brings the frames of the routines its life runs (made here and dropped, never
    // started), so that a battle's first attacks and deaths, every body at once, take no heap.
    atkFrameBytes = IeAtk().frameBytes();
    // IeSetDie only passes on the routine made by DieAndReturn, so this is the size of that
    // routine's frame.
    dieFrameBytes = IeSetDie().frameBytes();
    engine::FrameAllocator::AddBlocks(atkFrameBytes, 1);
    engine::FrameAllocator::AddBlocks(dieFrameBytes, 1);
}

void Zombie1::SetInfo(const RawEnemy& _data, EnemyType type) {
    IsMovingRandomTarget = false;
    if (boxTriggerPlayer) boxTriggerPlayer->SetActive(true);
    if (Finder) Finder->_OnTargetReached = [this] { OnTargetReached(); };
    if (rvoController) rvoController->SetEnabled(true);
    data = _data;
    enemyType = type;
    Hp = data.HP;
    const GameConfig& config = GameManager::Instance()->gameConfig;
    // The fraction of Speed is dropped before the division: Speed 3.7 with enemySpeedX 2 gives 3 /
    // 2 = 1.5.
    if (Finder) Finder->SetMaxSpeed(std::trunc(data.Speed) / config.enemySpeedX);
    // The body's behaviour from its last life is made new rather than built again.
    if (!aiBehaviour) aiBehaviour = std::move(retiredBehaviour);
    // Already null if its behaviour was just taken; otherwise the body still had a live one and
    // the spare is freed.
    retiredBehaviour.reset();
    if (!aiBehaviour || !aiBehaviour->Revive(this)) aiBehaviour = std::make_unique<EnemyBehavior>(this);
    // With distanceEnemyAtk 5, a Zombie4 attacks from 3.5 and the other kinds from 5.
    distaceAttack = type == EnemyType::Zombie4 ? config.distanceEnemyAtk - 1.5f : config.distanceEnemyAtk;
    playerBase = Officer();
}

void Zombie1::StartCalculate() {
    if (aiBehaviour) aiBehaviour->StartCalculating();
}

void Zombie1::OnTargetReached() { IsMovingRandomTarget = false; }

// --- movement ---

PlayerBase* Zombie1::Officer() const {
    GameController* controller = GameController::Instance();
    return controller ? controller->playerController() : nullptr;
}

void Zombie1::MoveTo(Vec3 destination) {
    if (!Finder) return;
    // The destination goes in before the search, so that the path asked for leads to the new
    // point.
    Finder->SetDestination(destination);
    Finder->SearchPath();
}

void Zombie1::MoveToTarget() {
    if (PlayerBase* officer = Officer()) MoveTo(officer->transform().position());
}

void Zombie1::LookAt(engine::Transform* target) {
    if (!target) return;
    Vec3 d = target->position() - transform().position();
    d -= glm::dot(d, xzPlaneNormal) * xzPlaneNormal; // turn about the vertical axis only
    // A target straight above or below leaves a length near 0, which cannot be normalized, so the
    // zombie keeps its facing. With an up normal of (0, 1, 0), d = (3, 2, 4) becomes (3, 0, 4) and
    // the forward (0.6, 0, 0.8).
    if (glm::length(d) > 1e-5f) transform().SetForward(glm::normalize(d));
}

bool Zombie1::IsTargetInAttackRange() {
    PlayerBase* officer = Officer();
    // The comparison is strict: at exactly distaceAttack the officer is out of range, as he is
    // when there is none.
    return officer && glm::distance(transform().position(), officer->transform().position()) < distaceAttack;
}

void Zombie1::Move(Vec3 posEnd) {
    SetAnimation(AnimatorParamerters::EnemyWalk);
    engine::Tweens::Move(transform(), posEnd, kTestingRoomWalkTime)
        .OnComplete([this] { SetAnimation(AnimatorParamerters::EnemyWalk); });
}

// Knocks the zombie down and pushes it along z without touching its health. A kick during Fall
// does not restart that state, but it pushes again from the current position.
void Zombie1::MoveKIck() {
    if (aiBehaviour) aiBehaviour->ChangeState(AiState::Fall);
    const float push = engine::Random::Range(kKickPushMin, kKickPushMax);
    engine::Trace::Add("kicked", "%s %.3f %.3f %.4f", std::string(EnumName(enemyType)).c_str(), transform().position().x,
                       transform().position().z, push);
    engine::Tweens::MoveZ(transform(), transform().position().z + push, kKickPushTime);
}

// --- health ---

void Zombie1::TakeDamage(int damage) {
    // Hits on a dead zombie stop here, so OnDie runs once per life.
    if (Hp <= 0) return;
    // With Hp 30, damage 50 gives 0 rather than -20, so the test for 0 below catches an overkill
    // too.
    Hp = std::clamp(Hp - damage, 0, data.HP);
    engine::Trace::Add("damage", "%s %d %d", std::string(EnumName(enemyType)).c_str(), damage, Hp);
    if (Hp == 0) OnDie();
}

void Zombie1::TakeDamageKick(int damage) {
    if (SceneViewManager::Instance()->sceneView != SceneViewType::GamePlay || !aiBehaviour) return;
    TakeDamage(damage);
    // A killing kick has already retired the behaviour through OnDie, so the body keeps its death
    // clip instead of going to Fall.
    if (aiBehaviour) aiBehaviour->ChangeState(AiState::Fall);
}

// --- attack ---

void Zombie1::SetAttack() { SetAnimation(AnimatorParamerters::EnemyAttack); }

void Zombie1::SetAttackCoroutine() {
    // A repeated request during an attack keeps the running routine; a second one would set the
    // attack trigger twice.
    if (!crtAtk.IsRunning()) crtAtk = StartRoutine(IeAtk());
}

void Zombie1::StopAttackCoroutine() {
    if (crtAtk.IsRunning()) StopRoutine(crtAtk);
    crtAtk = {};
}

// Attacks in a loop: face the officer, swing, wait for the clip to end, pause, then check the
// range. If he is still near, the next swing starts; if he left during the pause, the zombie goes
// back to running.
engine::Routine Zombie1::IeAtk() {
    while (true) {
        // Cleared before the trigger, or the wait below could end at once on the last attack's
        // flag.
        IsAtkComplete = false;
        if (PlayerBase* officer = Officer()) LookAt(&officer->transform());
        SetAttack();
        // The clip's events do the rest: TakeDamagePlayer lands the blow, ZombieAttackComplete ends it.
        co_await engine::Until{[this] { return IsAtkComplete; }};
        SetAnimation(AnimatorParamerters::EnemyIdle);
        co_await engine::Wait{kPauseAfterAttack};
        if (!IsTargetInAttackRange()) {
            // Leaving Attack stops this routine.
            if (aiBehaviour) aiBehaviour->ChangeState(AiState::Run);
            co_return;
        }
    }
}

// Halts the zombie but keeps its behaviour and state, since it is still alive; the life number
// does not move on as it does at a death.
void Zombie1::PlayerDieCallback(const PlayerDieEvent&) {
    if (rvoController) rvoController->SetEnabled(false);
    StopAttackCoroutine();
    if (Finder) Finder->SetMoving(false);
    if (aiBehaviour) aiBehaviour->Stop();
}

// --- death ---

void Zombie1::OnDie() {
    engine::Trace::Add("death", "%s %.3f %.3f", std::string(EnumName(enemyType)).c_str(), transform().position().x,
                       transform().position().z);
    StopForDeath();
    // Started after StopForDeath, so listeners of the death event find the zombie with no
    // behaviour.
    StartRoutine(IeSetDie());
}

// SetInfo turns the trigger box and the avoidance back on for the next life.
void Zombie1::StopForDeath() {
    if (boxTriggerPlayer) boxTriggerPlayer->SetActive(false);
    if (rvoController) rvoController->SetEnabled(false);
    StopAttackCoroutine();
    if (Finder) Finder->SetMoving(false);
    DropBehaviour();
}

void Zombie1::DropBehaviour() {
    if (!aiBehaviour) return;
    aiBehaviour->Stop();
    // Moves the life number on, so routines holding the old one can tell that they are stale.
    aiBehaviour->Dispose();
    retiredBehaviour = std::move(aiBehaviour);
}

engine::Routine Zombie1::IeSetDie() { return DieAndReturn(kDeathLieTime); }

engine::Routine Zombie1::DieAndReturn(float lieTime) {
    // A kick's push or a walk still in progress would otherwise go on sliding the dead body.
    engine::Tweens::Kill(transform());
    ClearPendingTriggers();
    SetAnimation(AnimatorParamerters::EnemyDie);
    // Raised before the wait, so the death counts when it happens and carries the scene view of
    // that moment.
    EventManager::Instance().Raise(EnemyDieEvent(SceneViewManager::Instance()->sceneView));
    co_await engine::Wait{lieTime};
    // Comes last because the pool may give the body a new life from here on.
    GameManager::Instance()->objectPool->DestroyEnemy(enemyType, gameObject());
}

void Zombie1::ClearPendingTriggers() {
    // A trigger set in the same frame as the death (a gait, the end of an attack) would otherwise
    // take the body out of its death clip once the fade into it is over.
    if (!animator) return;
    // EnemyDie is not in the list; the caller sets it right after this clearing.
    for (int id : {AnimatorParamerters::EnemyIdle, AnimatorParamerters::EnemyRun, AnimatorParamerters::EnemyWalk,
                   AnimatorParamerters::EnemyAttack, AnimatorParamerters::EnemyDefense, AnimatorParamerters::GetHurt_Layer,
                   AnimatorParamerters::RunLayer, AnimatorParamerters::Empty})
        animator->ResetTrigger(id);
}

// --- template preparation ---

void Zombie1::GetColliderAndScript() {
    // Has to run before SetLayer and OnEnable, which loop over objTakeDamages and do nothing for
    // an empty list.
    colliders = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    objTakeDamages = gameObject()->GetComponentsInChildren<EnemyTakeDamage>(true);
}

void Zombie1::SetLayer() {
    // Only objects with a damage receiver move to the Enemy layer; other colliders of the body
    // keep theirs.
    for (EnemyTakeDamage* receiver : objTakeDamages) receiver->gameObject()->SetLayer(Layers::Enemy);
}
