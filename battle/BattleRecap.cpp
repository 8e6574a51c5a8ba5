/*
 * Turns battle events from the shared bus into running figures for one battle. The set-up event
 * clears them and opens counting, kills, shots and blows add to them while the game-play view is
 * showing, and the officer's death fixes the time and the killer and closes counting until the
 * next set-up.
 */
#include "battle/BattleRecap.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SceneViewManager.h"
#include "core/events/BattleSetUpEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/OfficerHitEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "core/events/ShotFiredEvent.h"
#include "engine/time/Time.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void BattleRecap::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<BattleSetUpEvent>::Of<&BattleRecap::BattleSetUpCallback>(this));
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&BattleRecap::EnemyDieCallback>(this));
    bus.AddListener(EventDelegate<ShotFiredEvent>::Of<&BattleRecap::ShotFiredCallback>(this));
    bus.AddListener(EventDelegate<OfficerHitEvent>::Of<&BattleRecap::OfficerHitCallback>(this));
    bus.AddListener(EventDelegate<PlayerDieEvent>::Of<&BattleRecap::PlayerDieCallback>(this));
}

// Mirrors OnEnable pair by pair: a listener added there needs its removal here, or the bus keeps
// an entry for a disabled recap.
void BattleRecap::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<BattleSetUpEvent>::Of<&BattleRecap::BattleSetUpCallback>(this));
    bus.RemoveListener(EventDelegate<EnemyDieEvent>::Of<&BattleRecap::EnemyDieCallback>(this));
    bus.RemoveListener(EventDelegate<ShotFiredEvent>::Of<&BattleRecap::ShotFiredCallback>(this));
    bus.RemoveListener(EventDelegate<OfficerHitEvent>::Of<&BattleRecap::OfficerHitCallback>(this));
    bus.RemoveListener(EventDelegate<PlayerDieEvent>::Of<&BattleRecap::PlayerDieCallback>(this));
}

// Without a view manager this is false, so events are then ignored.
bool BattleRecap::InBattle() const {
    const SceneViewManager* views = SceneViewManager::Instance();
    return counting_ && views && views->sceneView == SceneViewType::GamePlay;
}

// While counting, a set-up at 12.0 read at 47.5 gives 35.5. Before the first set-up it returns the
// initial 0.
float BattleRecap::SecondsSurvived() const {
    if (officerDied() || !counting_) return timeSurvived;
    return engine::Time::time() - startTime_;
}

void BattleRecap::BattleSetUpCallback(const BattleSetUpEvent&) {
    kills = shots = hits = 0;
    damageByKind.clear();
    killedBy.reset();
    // Otherwise a death with no hit in this battle would be blamed on the previous battle's blow.
    lastBlow_.reset();
    timeSurvived = 0.0f;
    startTime_ = engine::Time::time();
    counting_ = true;
}

void BattleRecap::EnemyDieCallback(const EnemyDieEvent& e) {
    if (InBattle() && e.SceneView == SceneViewType::GamePlay) ++kills;
}

void BattleRecap::ShotFiredCallback(const ShotFiredEvent& e) {
    if (!InBattle()) return;
    ++shots;
    // Counted only after its shot, so hits never exceed shots and accuracy() stays within 0 to 1.
    if (e.HitZombie) ++hits;
}

void BattleRecap::OfficerHitCallback(const OfficerHitEvent& e) {
    if (!InBattle()) return;
    damageByKind.Add(e.Kind, e.Damage);
    lastBlow_ = Blow{e.Kind, e.Blow};
}

// Keeps entries sorted by kind with one slot each. With A and C stored, a B between them stops at
// C, moves C up one slot and takes its place; a second B only adds its damage.
void BattleRecap::DamageByKind::Add(EnemyType kind, int damage) {
    Entry* at = entries_.data();
    Entry* const last = entries_.data() + count_;
    while (at != last && at->first < kind) ++at;
    if (at != last && at->first == kind) {
        at->second += damage;
        return;
    }
    // Values outside the enumeration never come from a zombie; there is no slot for them.
    if (count_ == entries_.size() || !EnumFromValue<EnemyType>(EnumValue(kind))) return;
    // Copies from the back because the ranges overlap; the full-array check above keeps last + 1
    // within bounds.
    std::move_backward(at, last, last + 1);
    *at = Entry{kind, damage};
    ++count_;
}

void BattleRecap::PlayerDieCallback(const PlayerDieEvent&) {
    if (!InBattle()) return;
    timeSurvived = engine::Time::time() - startTime_;
    // With no blow recorded, an empty Blow is still stored, so officerDied() turns true and the
    // kind is None.
    killedBy = lastBlow_.value_or(Blow{});
    counting_ = false;
}

std::string BattleRecap::KindName(EnemyType kind) {
    switch (kind) {
    case EnemyType::Zombie1: return "Walker";
    case EnemyType::Zombie2: return "Runner";
    case EnemyType::Zombie3: return "Tank";
    case EnemyType::Zombie4: return "Fat zombie";
    case EnemyType::None: break;
    }
    return "Unknown";
}
