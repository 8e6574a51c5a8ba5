#pragma once
// Shown 2 s after the last zombie of the level dies, with the kills and the money of the battle;
// its Next button appears 1 s later still. Next (after an interstitial) and the x2 video (once its
// reward is granted) both raise the level by one and set up the next battle; a video watched to the
// end first pays the battle's money a second time (x2), one closed early pays nothing.
//
// Kill counting runs while enabled, shown or hidden: every EnemyDieEvent adds one, and only the
// panel's two buttons (or a reload of the scene) reset the count, so zombies shot in the testing
// room before a battle count in its result.
#include "engine/routine/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Text;
}
class EnemyDieEvent;

class WinPanel : public BaseUI {
public:
    static constexpr float kFillDelay = 2.0f;
    static constexpr float kNextButtonDelay = 3.0f;

    int _enemyDieCount = 0;
    engine::Text* enemyDieTxt = nullptr;
    engine::Text* moneyTxt = nullptr;
    engine::GameObject* _btnNext = nullptr;  // "NextBtn" under the panel's "Bar"

    void SetInfo();
    void OnNextLevel();
    void WatchVideoX2();

    void EnemyDieCallback(const EnemyDieEvent& e);

    // The rating prompt asked for by the win rises once this panel is in.
    void OnInAnimationFinish() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IeFill();
    engine::Routine IeShowNext();
    void NextBattle();
};
