#pragma once
// What a battle did to the officer, for the lose panel's recap and the state dump: counted from
// the battle's own events between its set-up (BattleSetUpEvent) and its end (the officer's death
// freezes the figures; a win leaves them as they are):
//   kills          zombie deaths in the battle (EnemyDieEvent in the GamePlay view)
//   shots, hits    every shot of the officer's gun in the battle, and those that struck a zombie
//   damageByKind   health taken, per zombie kind (OfficerHitEvent: never more than he had left)
//   killedBy       the kind and blow of the hit that killed him
//   timeSurvived   game seconds from the set-up to the death (the pause panel's stopped clock
//                  does not count)
// It lives on the battle controller's object and keeps nothing across a scene reload.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/Enums.h"
#include "engine/scene/Component.h"

class BattleSetUpEvent;
class EnemyDieEvent;
class OfficerHitEvent;
class PlayerDieEvent;
class ShotFiredEvent;

class BattleRecap : public engine::Component {
public:
    struct Blow {
        EnemyType kind = EnemyType::None;
        std::string blow;
    };

    // Health taken per kind, in kind order, listing the kinds that struck him (read as
    // `for (const auto& [kind, damage] : damageByKind)`). A slot a kind in place: a blow takes no heap.
    class DamageByKind {
    public:
        struct Entry {
            EnemyType first;
            int second;
        };
        void Add(EnemyType kind, int damage);
        void clear() { count_ = 0; }
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        const Entry* begin() const { return entries_.data(); }
        const Entry* end() const { return entries_.data() + count_; }

    private:
        std::array<Entry, EnumCount<EnemyType>()> entries_{};
        std::size_t count_ = 0;
    };

    int kills = 0;
    int shots = 0;
    int hits = 0;
    DamageByKind damageByKind;
    std::optional<Blow> killedBy; // set once the officer died in this battle
    float timeSurvived = 0.0f;

    bool officerDied() const { return killedBy.has_value(); }
    // Hits per shot, from 0 to 1 (0 before the first shot).
    float accuracy() const { return shots > 0 ? static_cast<float>(hits) / static_cast<float>(shots) : 0.0f; }
    // Seconds since the set-up, frozen at the death.
    float SecondsSurvived() const;

    void BattleSetUpCallback(const BattleSetUpEvent& e);
    void EnemyDieCallback(const EnemyDieEvent& e);
    void ShotFiredCallback(const ShotFiredEvent& e);
    void OfficerHitCallback(const OfficerHitEvent& e);
    void PlayerDieCallback(const PlayerDieEvent& e);

    // Readable names for the panel: "Walker", "Runner", "Tank", "Fat zombie".
    static std::string KindName(EnemyType kind);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool InBattle() const;

    bool counting_ = false;
    float startTime_ = 0.0f;
    std::optional<Blow> lastBlow_;
};
