/*
 * Counts enemy deaths while enabled and, on SetInfo, runs a delayed routine that fills the result
 * and recap texts before showing the panel. The two buttons both clear the count and hide the
 * gameplay panel, then part: a retry sets up the battle once the interstitial is done, while going
 * home tears everything down first and shows the interstitial afterwards.
 */
#include "ui/LosePanel.h"

#include <string>

#include "battle/BattleRecap.h"
#include "core/EventManager.h"
#include "core/SceneViewManager.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "ui/BottomBar.h"
#include "ui/FadeBackground.h"
#include "ui/GamePlayPanel.h"
#include "ui/PanelCalls.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void LosePanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<EnemyDieEvent>::Of<&LosePanel::EnemyDieCallback>(this));
}

void LosePanel::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<EnemyDieEvent>::Of<&LosePanel::EnemyDieCallback>(this));
}

void LosePanel::EnemyDieCallback(const EnemyDieEvent&) { ++_enemyDieCount; }

void LosePanel::SetInfo() { StartRoutine(IeSetInfo()); }

engine::Routine LosePanel::IeSetInfo() {
    // Stick and menu bar go at once, before the delay, so neither is left in use while the panel
    // is still to come.
    PanelCalls::OfficerDisableJoystick();
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) root->bottomBar->Hide();
    co_await engine::Wait{kShowDelay};
    // Read after the wait, so deaths counted during the delay are included.
    PanelCalls::FillBattleResult(enemyDieTxt, moneyTxt, _enemyDieCount);
    FillRecap();
    Show();
}

namespace {
// Drops the fraction and pads the seconds to two digits: 125.7 becomes 125, then 2 and 5, giving
// "2:05".
std::string Clock(float seconds) {
    const int whole = static_cast<int>(seconds);
    const int s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}
} // namespace

void LosePanel::FillRecap() {
    const BattleRecap* recap = PanelCalls::Recap();
    if (!recap) return;
    if (killedByTxt) {
        // Both a missing killer and one of kind None fall back to "Overrun".
        const bool known = recap->killedBy && recap->killedBy->kind != EnemyType::None;
        killedByTxt->SetText(known ? "Killed by a " + BattleRecap::KindName(recap->killedBy->kind) + "'s " + recap->killedBy->blow
                                   : "Overrun");
    }
    if (recapTxt) {
        // Adding 0.5 before the cast rounds to the nearest percent: an accuracy of 0.666 gives
        // 67.1 and shows 67.
        recapTxt->SetText("Shots  " + std::to_string(recap->shots) + "\nAccuracy  " +
                          std::to_string(static_cast<int>(recap->accuracy() * 100.0f + 0.5f)) + " %\nSurvived  " +
                          Clock(recap->timeSurvived));
    }
    if (damageTxt) {
        std::string lines = "Damage taken";
        for (const auto& [kind, damage] : recap->damageByKind)
            lines += "\n" + BattleRecap::KindName(kind) + "  " + std::to_string(damage);
        damageTxt->SetText(lines);
    }
}

void LosePanel::OnRetryLevel() {
    _enemyDieCount = 0;
    if (UIMainManager* root = UIMainManager::Instance(); root && root->gamePlayPanel) root->gamePlayPanel->Hide();
    Hide();
    // The battle is set up in the callback, so it waits for the interstitial when one is shown.
    PanelCalls::ShowInterstitial([] { PanelCalls::SetUpBattle(); }, "TryAgain_Lose");
    PanelCalls::PlayClick();
}

void LosePanel::OnTestingRoom() {
    _enemyDieCount = 0;
    if (UIMainManager* root = UIMainManager::Instance(); root && root->gamePlayPanel) root->gamePlayPanel->Hide();
    ReturnHome();
    // The callback is empty because ReturnHome has already done all the work.
    PanelCalls::ShowInterstitial({}, "Home_Lose");
}

void LosePanel::ReturnHome() {
    if (UIMainManager* root = UIMainManager::Instance(); root && root->fadeBackground)
        root->fadeBackground->BgChangeSceneFace();
    if (SceneViewManager* views = SceneViewManager::Instance()) views->sceneView = SceneViewType::RoomTesting;
    PanelCalls::ShowTestingRoomCamera();
    PanelCalls::ResetBattle();
    Hide();
    // The load comes last, after the view, camera and battle have been put back for the testing
    // room.
    engine::World::Current().LoadScene(kMainScene);
}
