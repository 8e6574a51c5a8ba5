/*
 * Runs the win result as two routines started together, one filling and showing the panel, the
 * other holding back the Next button. Both button handlers reach NextBattle through an ad
 * callback.
 */
#include "ui/WinPanel.h"

#include "core/EventManager.h"
#include "core/PlayerProfile.h"
#include "core/events/EnemyDieEvent.h"
#include "engine/scene/GameObject.h"
#include "ui/PanelCalls.h"
#include "ui/PanelRating.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void WinPanel::Awake() {
    BaseUI::Awake();
    if (_btnNext) return;
    if (engine::Transform* next = transform().Find("Bar/NextBtn")) _btnNext = next->gameObject();
}

void WinPanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<EnemyDieEvent>::Of<&WinPanel::EnemyDieCallback>(this));
}

void WinPanel::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<EnemyDieEvent>::Of<&WinPanel::EnemyDieCallback>(this));
}

void WinPanel::EnemyDieCallback(const EnemyDieEvent&) { ++_enemyDieCount; }

void WinPanel::OnInAnimationFinish() {
    if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->panelRating) ui->panelRating->OnWinPanelIn();
}

void WinPanel::SetInfo() {
    PanelCalls::PlaySound(SoundType::Win);
    // The two delays run side by side, not one after the other: results at 2 s, Next at 3 s rather
    // than 5 s.
    StartRoutine(IeFill());
    StartRoutine(IeShowNext());
}

engine::Routine WinPanel::IeFill() {
    PanelCalls::OfficerDisableJoystick();
    co_await engine::Wait{kFillDelay};
    // The count is read after the wait, so an enemy that dies during those 2 s is still included.
    PanelCalls::FillBattleResult(enemyDieTxt, moneyTxt, _enemyDieCount);
    Show();
}

engine::Routine WinPanel::IeShowNext() {
    if (_btnNext) _btnNext->SetActive(false);
    co_await engine::Wait{kNextButtonDelay};
    if (_btnNext) _btnNext->SetActive(true);
}

void WinPanel::OnNextLevel() {
    // Cleared at the press, not in the callback, so kills that arrive before the ad closes stay in
    // the next count.
    _enemyDieCount = 0;
    // The ad may close after a return home has destroyed this panel.
    PanelCalls::ShowInterstitial([self = engine::Ref<WinPanel>(this)] { if (self) self->NextBattle(); }, "Continue");
    PanelCalls::PlayClick();
}

void WinPanel::WatchVideoX2() {
    _enemyDieCount = 0;
    // The video doubles the battle's money: its earnings are paid once more, then on as Next.
    PanelCalls::ShowRewarded(
        [self = engine::Ref<WinPanel>(this)] {
            if (!self) return;
            if (PlayerProfile* profile = PanelCalls::Profile()) profile->AddMoney(PanelCalls::BattleEarnings());
            self->NextBattle();
        },
        "x2_reward");
    PanelCalls::PlayClick();
}

void WinPanel::NextBattle() {
    // Raised before SetUpBattle, so the setup runs with the new level; without a profile the
    // battle is still set up.
    if (PlayerProfile* profile = PanelCalls::Profile()) profile->AddLevel(1);
    PanelCalls::SetUpBattle();
    Hide();
}
