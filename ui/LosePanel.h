#pragma once
// Shown 2 s after the officer dies (the interface root starts the routine on PlayerDieEvent), with
// the kills and the money of the battle. Try again sets the same level up again after an
// interstitial; Home goes back to the testing room and reloads the main scene.
//
// Kills are counted while enabled, shown or hidden, and reset only by the two buttons.
// Below them the death recap, from the battle's recap: what killed the officer, then shots,
// accuracy, time survived and the damage each zombie kind dealt.
#include "engine/routine/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class Text;
}
class EnemyDieEvent;

class LosePanel : public BaseUI {
public:
    static constexpr float kShowDelay = 2.0f;
    static constexpr int kMainScene = 1;

    int _enemyDieCount = 0;
    engine::Text* enemyDieTxt = nullptr;
    engine::Text* moneyTxt = nullptr;
    engine::Text* killedByTxt = nullptr;
    engine::Text* recapTxt = nullptr;      // shots, accuracy, time survived
    engine::Text* damageTxt = nullptr;     // damage taken, one line per zombie kind

    // Starts IeSetInfo on this panel.
    void SetInfo();
    engine::Routine IeSetInfo();
    void OnRetryLevel();
    void OnTestingRoom();

    // Steps shared with the pause panel's Home: fade, testing-room view and camera, battle torn
    // down, this panel hidden, the main scene loaded again.
    void ReturnHome();

    void EnemyDieCallback(const EnemyDieEvent& e);
    // Writes the recap lines from the battle's recap (nothing without one).
    void FillRecap();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
