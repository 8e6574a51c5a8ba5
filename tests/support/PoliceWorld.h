#pragma once
// The battle scene with the game's own officer template: the display officer in the testing room
// after BuildScene, a battle officer after StartQuietBattle (a battle whose schedule never starts,
// so only the zombies a test places are there) a second after its set-up.
#include <vector>

#include "app/PlayerTemplates.h"
#include "core/EventManager.h"
#include "core/events/PlayerDieEvent.h"
#include "core/events/PlayerTakeDamageEvent.h"
#include "player/Police.h"
#include "player/WeaponBase.h"
#include "support/BattleWorld.h"

class PoliceWorld : public BattleWorld {
protected:
    PoliceWorld() { app::RegisterPlayerTemplates(pool); }

    Police* police() const { return dynamic_cast<Police*>(controller->playerController()); }
    WeaponBase* gun() const { return police()->equippedWeapon; }

    void StartQuietBattle(WeaponType weapon = WeaponType::Ak47) {
        if (!controller) BuildScene();
        controller->weaponEquip = weapon;
        StartBattle();
        controller->StopCroutineSpawnEnemy();
        // A second of battle, so that the slowest gun's rate has passed since the game began.
        RunFrames(60);
    }

    // Steps until `done` holds or `seconds` of game time passed; true when it held.
    bool RunSeconds(float seconds, const std::function<bool()>& done = [] { return false; }) {
        return RunUntil(done, static_cast<int>(seconds * 60.0f) + 1);
    }

    // Counts what the officer raises on the bus.
    struct Recorder {
        void OnDamage(const PlayerTakeDamageEvent& e) { damage.push_back(e.PlayerHp); }
        void OnDie(const PlayerDieEvent&) { ++deaths; }
        std::vector<int> damage;
        int deaths = 0;
    };
    void Listen(Recorder& r) {
        using Corvane::Core::Runtime::EventManager::EventDelegate;
        auto& bus = Corvane::Core::Runtime::EventManager::EventManager::Instance();
        bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Recorder::OnDamage>(&r));
        bus.AddListener(EventDelegate<PlayerDieEvent>::Of<&Recorder::OnDie>(&r));
        recorders_.push_back(&r);
    }
    ~PoliceWorld() override {
        using Corvane::Core::Runtime::EventManager::EventDelegate;
        auto& bus = Corvane::Core::Runtime::EventManager::EventManager::Instance();
        for (Recorder* r : recorders_) {
            bus.RemoveListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Recorder::OnDamage>(r));
            bus.RemoveListener(EventDelegate<PlayerDieEvent>::Of<&Recorder::OnDie>(r));
        }
    }

private:
    std::vector<Recorder*> recorders_;
};
