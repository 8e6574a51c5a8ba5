/*
 * Runs the menu bar's buttons and keeps its money text, sound icon and Swap button current. Start
 * copies the equipped weapons into weaponTypes; OnSwap steps through that copy, raises
 * SwapGunEvent and passes the choice on through PanelCalls. The battle, arsenal and settings
 * buttons reach their panels through UIMainManager and skip a panel that is not there.
 */
#include "ui/BottomBar.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "core/events/SwapGunEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PanelCalls.h"
#include "ui/SettingsPanel.h"
#include "ui/SelectGameModePanel.h"
#include "ui/ShopArsenalPanel.h"
#include "ui/UIMainManager.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void BottomBar::OnEnable() {
    swapCount = 0;
    EventManager::Instance().AddListener(EventDelegate<OnEquipWeaponEvent>::Of<&BottomBar::OnEquipWeaponCallback>(this));
}

void BottomBar::OnDisable() {
    // The delegate must name the same method and object as in OnEnable, or the listener would not
    // be matched.
    EventManager::Instance().RemoveListener(EventDelegate<OnEquipWeaponEvent>::Of<&BottomBar::OnEquipWeaponCallback>(this));
}

void BottomBar::OnEquipWeaponCallback(const OnEquipWeaponEvent& e) {
    // This only ever reveals Swap; hiding it is left to ShowSwapForSlots. The test relies on the
    // order of the enum's values.
    if (e.categoryType > WeaponCategoryType::Pisol && swapWeapongo) swapWeapongo->SetActive(true);
}

void BottomBar::Start() {
    // Must come first: ShowSwapForSlots reads the list filled here.
    AddWeaponEquip();
    ShowSwapForSlots();
    ShowSoundIcon();
    SetMoney();
}

void BottomBar::AddWeaponEquip() {
    // Clearing first makes a repeated call a refresh. With no profile the list stays empty, so
    // ShowSwapForSlots hides the button and OnSwap returns early.
    weaponTypes.clear();
    const PlayerProfile* profile = PanelCalls::Profile();
    if (!profile) return;
    for (std::int32_t w : profile->WeaponProfile.weaponEquips) weaponTypes.push_back(static_cast<WeaponType>(w));
}

void BottomBar::ShowSwapForSlots() {
    if (swapWeapongo) swapWeapongo->SetActive(weaponTypes.size() > 1 && weaponTypes[1] != WeaponType::None);
}

void BottomBar::SetMoney() {
    const PlayerProfile* profile = PanelCalls::Profile();
    if (moneyTxt && profile) moneyTxt->SetText(std::to_string(profile->Money));
}

void BottomBar::OnSwap() {
    // The empty check also protects the modulo below from dividing by zero.
    if (PanelCalls::OfficerSwapping() || canSwapGun || weaponTypes.empty()) return;
    canSwapGun = true;
    ++swapCount;
    // The count goes up before it is used, so the first press after enabling skips slot 1. With
    // three entries the presses give indexes 1, 2, 0, 1.
    const WeaponType weapon = weaponTypes[static_cast<size_t>(swapCount) % weaponTypes.size()];
    EventManager::Instance().Raise(SwapGunEvent(weapon));
    PanelCalls::SetBattleWeapon(weapon);
    StartRoutine(IeUnlockSwap());
    PanelCalls::PlayClick();
}

engine::Routine BottomBar::IeUnlockSwap() {
    co_await engine::Wait{kSwapLockSeconds};
    canSwapGun = false;
}

void BottomBar::OnReload() {
    // A reload already running is not asked for again, but the click sounds either way.
    if (!PanelCalls::OfficerReloading()) EventManager::Instance().Raise(AmmunitionOutEvent());
    PanelCalls::PlayClick();
}

void BottomBar::OnBattle() {
    PanelCalls::MarkTutorialStep(TutorialStepType::ClickBattle);
    if (UIMainManager* root = UIMainManager::Instance(); root && root->selectGameModePanel)
        root->selectGameModePanel->SetInfo();
    PanelCalls::PlayClick();
    PanelCalls::ShowInterstitial({}, "Battle");
}

void BottomBar::OnAsenal() {
    if (UIMainManager* root = UIMainManager::Instance(); root && root->shopArsenalPanel)
        root->shopArsenalPanel->SetInfo(UIViewPrevious::Main);
    PanelCalls::PlayClick();
}

void BottomBar::OnSound() {
    PanelCalls::ToggleSoundAndMusic();
    // Comes after the toggle, because the icon is chosen from the switch's new state.
    ShowSoundIcon();
}

void BottomBar::FinishMusicBg() { PanelCalls::PlayMainMusicLoop(); }

void BottomBar::OnSettings() {
    UIMainManager* root = UIMainManager::Instance();
    if (root && root->settingsPanel) root->settingsPanel->SetInfo();
    PanelCalls::PlayClick();
}

void BottomBar::ShowSoundIcon() {
    if (!soundImg || !GameManager::Instance()) return;
    soundImg->SetSprite(GameManager::Instance()->spriteCollection.SoundPicture(PanelCalls::SoundOn()));
}
