#pragma once
// The battle HUD: the officer's health as a row of segments (one per 10 health points), the zombies
// still to kill in the level, the money, and the Reload, Kick, Swap and Pause buttons.
//
// It listens to PlayerTakeDamageEvent and EnemyDieEvent while enabled, and stays enabled while
// hidden, so every zombie death pays 10 to 14 into the profile's money at once, in the testing
// room too (whatever SceneView the event carries). The battle's earnings (`moneyInGame`) follow in
// a 0.5 s count-up from where the counter stands; a count-up started while another runs starts
// from the value reached, so the counter can end below the sum of the rewards while the profile
// always gets all of them. The money text shows the money held when the battle was set up plus the
// counter. Every set-up shows all the health segments (the HUD may still be on screen from the
// last battle).
//
// Reload, Kick and Pause act only once the tutorial is complete; Swap also once its joystick step
// is done.
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/BaseUI.h"

namespace engine {
class Image;
class Text;
}
class EnemyDieEvent;
class PlayerTakeDamageEvent;

class GamePlayPanel : public BaseUI {
public:
    static constexpr int kHpPerSegment = 10;
    static constexpr int kRedSegments = 3;
    static constexpr int kMinReward = 10, kMaxReward = 14;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kSwapLockSeconds = 2.0f;

    // Editor values, set by the scene builder.
    engine::GameObject* btnSwap = nullptr;
    engine::Text* totalEnemyTxt = nullptr;
    engine::Text* moyneyTxt = nullptr;
    std::vector<engine::Image*> playerHpSprites;

    bool canSwapGun = false;
    int totalEnemy = 0;
    int moneyInGame = 0;
    int cache = 0;
    int total = 0;

    void SetInfo();
    void ResetMoney();
    int GetMoneyInGame() const { return moneyInGame; }

    void OnReload();
    void OnKick();
    void OnSwap();
    void OnPause();

    void OnInAnimationStart() override;

    void PlayerTakeDamageEventCallback(const PlayerTakeDamageEvent& e);
    void EnemyDieCallback(const EnemyDieEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IeUnlockSwap();
    void CountStep();
    void RefreshMoneyText();
    void ShowSegments(int count);
    int moneyAtStart_ = 0;
};
