#include "ui/LosePanel.h"

#include "core/EventManager.h"
#include "core/SceneViewManager.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/scene/World.h"
#include "ui/BottomBar.h"
#include "ui/FadeBackground.h"
#include "ui/GamePlayPanel.h"
#include "ui/PanelCalls.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void LosePanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<EnemyDieEvent>(this, &LosePanel::EnemyDieCallback));
}

void LosePanel::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<EnemyDieEvent>(this, &LosePanel::EnemyDieCallback));
}

void LosePanel::EnemyDieCallback(const EnemyDieEvent&) { ++_enemyDieCount; }

void LosePanel::SetInfo() { StartRoutine(IeSetInfo()); }

engine::Routine LosePanel::IeSetInfo() {
    PanelCalls::OfficerDisableJoystick();
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) root->bottomBar->Hide();
    co_await engine::Wait{kShowDelay};
    PanelCalls::FillBattleResult(enemyDieTxt, moneyTxt, _enemyDieCount);
    Show();
}

void LosePanel::OnRetryLevel() {
    _enemyDieCount = 0;
    if (UIMainManager* root = UIMainManager::Instance(); root && root->gamePlayPanel) root->gamePlayPanel->Hide();
    Hide();
    PanelCalls::ShowInterstitial([] { PanelCalls::SetUpBattle(); }, "TryAgain_Lose");
    PanelCalls::PlayClick();
}

void LosePanel::OnTestingRoom() {
    _enemyDieCount = 0;
    if (UIMainManager* root = UIMainManager::Instance(); root && root->gamePlayPanel) root->gamePlayPanel->Hide();
    ReturnHome();
    PanelCalls::ShowInterstitial({}, "Home_Lose");
}

void LosePanel::ReturnHome() {
    if (UIMainManager* root = UIMainManager::Instance(); root && root->fadeBackground)
        root->fadeBackground->BgChangeSceneFace();
    if (SceneViewManager* views = SceneViewManager::Instance()) views->sceneView = SceneViewType::RoomTesting;
    PanelCalls::ShowTestingRoomCamera();
    PanelCalls::ResetBattle();
    Hide();
    engine::World::Current().LoadScene(kMainScene);
}
