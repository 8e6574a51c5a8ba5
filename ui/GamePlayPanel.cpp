/*
 * Feeds the battle HUD from the profile, the level data and two bus events. SetInfo fills the
 * texts and health segments and shows the panel. Damage events then set the segments, while kill
 * events lower the enemy count, pay the profile and start a tween of the earnings counter. The
 * tween drives cache towards total, and CountStep copies each step into moneyInGame and refreshes
 * the money texts. ResetMoney puts that shared state back to zero.
 */
#include "ui/GamePlayPanel.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/PlayerTakeDamageEvent.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BottomBar.h"
#include "ui/PanelCalls.h"
#include "ui/PausePanel.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void GamePlayPanel::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&GamePlayPanel::PlayerTakeDamageEventCallback>(this));
    EventManager::Instance().AddListener(EventDelegate<EnemyDieEvent>::Of<&GamePlayPanel::EnemyDieCallback>(this));
}

void GamePlayPanel::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<PlayerTakeDamageEvent>::Of<&GamePlayPanel::PlayerTakeDamageEventCallback>(this));
    EventManager::Instance().RemoveListener(EventDelegate<EnemyDieEvent>::Of<&GamePlayPanel::EnemyDieCallback>(this));
}

void GamePlayPanel::SetInfo() {
    const PlayerProfile* profile = PanelCalls::Profile();
    GameManager* manager = GameManager::Instance();
    // Without a profile or a manager the panel is not even shown, since Show is the last step.
    if (!profile || !manager) return;
    // RefreshMoneyText adds the counter back, so it is taken off here. With 500 held and 30
    // already counted the base is 470, and 470 + 30 shows 500 again.
    moneyAtStart_ = profile->Money - moneyInGame;
    if (moyneyTxt) moyneyTxt->SetText(std::to_string(profile->Money));
    const auto& equips = profile->WeaponProfile.weaponEquips;
    if (btnSwap) btnSwap->SetActive(equips.size() > 1 && equips[1] != EnumValue(WeaponType::None));
    totalEnemy = manager->levelData.GetCurrentLevel(profile->GameLevel).GetTotalEnemyInLevel();
    if (totalEnemyTxt) totalEnemyTxt->SetText(std::to_string(totalEnemy));
    for (size_t i = 0; i < playerHpSprites.size(); ++i) {
        if (!playerHpSprites[i]) continue;
        // Indexes 0 to 2 are red. ShowSegments switches off from the high end, so the red ones are
        // the last left as health falls.
        playerHpSprites[i]->SetSprite(static_cast<int>(i) < kRedSegments ? manager->spriteCollection.PlayerHpRed
                                                                         : manager->spriteCollection.PlayerHpWhile);
    }
    // Full health here too: after Win -> Next the HUD is still shown, so no in-animation refills it.
    ShowSegments(static_cast<int>(playerHpSprites.size()));
    Show();
}

void GamePlayPanel::ResetMoney() {
    // A count-up still running from the last battle would write its old total over the reset.
    engine::Tweens::Kill(static_cast<const engine::Object*>(this));
    // With the counter at zero, the base below is simply all the money held.
    moneyInGame = cache = total = 0;
    if (const PlayerProfile* profile = PanelCalls::Profile()) moneyAtStart_ = profile->Money;
}

void GamePlayPanel::OnInAnimationStart() { ShowSegments(static_cast<int>(playerHpSprites.size())); }

void GamePlayPanel::PlayerTakeDamageEventCallback(const PlayerTakeDamageEvent& e) {
    // Integer division rounds down: 57 health points light 5 segments. Zero or less lights none.
    ShowSegments(e.PlayerHp <= 0 ? 0 : e.PlayerHp / kHpPerSegment);
}

// Lights the first count segments and disables the rest; a count above the row's length lights the
// whole row.
void GamePlayPanel::ShowSegments(int count) {
    for (size_t i = 0; i < playerHpSprites.size(); ++i)
        if (playerHpSprites[i]) playerHpSprites[i]->SetEnabled(static_cast<int>(i) < count);
}

void GamePlayPanel::EnemyDieCallback(const EnemyDieEvent&) {
    --totalEnemy;
    if (totalEnemyTxt) totalEnemyTxt->SetText(std::to_string(totalEnemy));
    // The upper bound is left out of the range, so + 1 lets the highest reward come up.
    const int reward = engine::Random::Range(kMinReward, kMaxReward + 1);
    if (PlayerProfile* profile = PanelCalls::Profile()) profile->AddMoney(reward);
    cache = moneyInGame;
    // Built on the value reached, not on the old target. If a 12 reward has counted to 6 when a 10
    // reward arrives, total becomes 16, while the profile has received 22.
    total = moneyInGame + reward;
    // The target is what lets ResetMoney find and kill this tween. CountStep runs on completion
    // too, so the final value reaches the texts.
    engine::Tweens::Int([this] { return cache; }, [this](const int& v) { cache = v; }, total, kCountSeconds,
                        engine::TweenTarget::Of(this))
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this] { CountStep(); })
        .OnComplete([this] { CountStep(); });
}

void GamePlayPanel::CountStep() {
    moneyInGame = cache;
    RefreshMoneyText();
    // The bar reads the profile, which already holds the full reward, so it shows the new sum
    // while the HUD's text is still counting.
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) root->bottomBar->SetMoney();
}

void GamePlayPanel::RefreshMoneyText() {
    if (moyneyTxt) moyneyTxt->SetText(std::to_string(moneyAtStart_ + moneyInGame));
}

void GamePlayPanel::OnReload() {
    // A refused press is silent, unlike the menu bar's Reload.
    if (!PanelCalls::TutorialComplete() || PanelCalls::OfficerReloading()) return;
    EventManager::Instance().Raise(AmmunitionOutEvent());
    PanelCalls::PlayClick();
}

void GamePlayPanel::OnKick() {
    if (!PanelCalls::TutorialComplete() || PanelCalls::OfficerKicking()) return;
    PanelCalls::OfficerKick();
    PanelCalls::PlayClick();
}

void GamePlayPanel::OnSwap() {
    // A tutorial completed without its steps (abandoned, or skipped to a level) must not lock Swap.
    const bool allowed = PanelCalls::TutorialComplete() || PanelCalls::TutorialStepDone(TutorialStepType::JoyStickRotate);
    // canSwapGun is this panel's own 2.0 s lock. The bar keeps a separate one of 2.2 s, and both
    // must be open for the gun to change.
    if (!allowed || PanelCalls::OfficerSwapping() || canSwapGun) return;
    canSwapGun = true;
    // The bar picks the weapon and raises the event, so both Swap buttons share one position in
    // the slots.
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) root->bottomBar->OnSwap();
    StartRoutine(IeUnlockSwap());
    PanelCalls::MarkTutorialStep(TutorialStepType::SwapWeapon);
    PanelCalls::PlayClick();
}

engine::Routine GamePlayPanel::IeUnlockSwap() {
    co_await engine::Wait{kSwapLockSeconds};
    canSwapGun = false;
}

void GamePlayPanel::OnPause() {
    if (!PanelCalls::TutorialComplete()) return;
    if (UIMainManager* root = UIMainManager::Instance(); root && root->pausePanel) root->pausePanel->Show();
    PanelCalls::PlayClick();
}
