#pragma once
// An officer for battle tests: he takes damage, dies at 0 and counts what the battle asks of him.
// With killOnSight set he kills every zombie of the battle the frame it appears (the shooting
// officer of the win tests); otherwise he never fires.
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "engine/time/Time.h"
#include "support/StandingOfficer.h"

class TestOfficer : public StandingOfficer {
public:
    void SetInfo(PlayerType type, WeaponType weapon) override {
        playerType = type;
        setInfoCalls++;
        equipped = weapon;
        Hp = playerData.HP;
    }
    void TakeDamage(int damage) override {
        if (Hp <= 0) return;
        damageTaken.push_back(damage);
        damageFrames.push_back(engine::Time::frameCount());
        Hp = std::max(0, Hp - damage);
    }
    bool CheckPlayerIsDie() override { return Hp <= 0; }
    void OnDisableJoyStick() override { joystickReleases++; }
    WeaponType EquippedWeaponType() const override { return equipped; }

    bool killOnSight = false;
    int setInfoCalls = 0;
    int joystickReleases = 0;
    WeaponType equipped = WeaponType::None;
    std::vector<int> damageTaken;
    std::vector<std::int64_t> damageFrames;

protected:
    void Update() override {
        if (!killOnSight) return;
        GameController* controller = GameController::Instance();
        if (!controller || controller->playerController() != this) return;
        for (const auto& zombie : controller->Zombies)
            if (zombie && zombie->gameObject()->activeInHierarchy() && !zombie->CheckEnemyDie())
                zombie->TakeDamage(zombie->Hp);
    }
};
