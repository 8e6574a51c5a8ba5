/*
 * Gives the panels free functions that look up the game's singletons on each call and forward to
 * them. Nothing is cached, so an object that appears or goes between two calls is noticed. When
 * the object is absent, queries return a fixed fallback and actions do nothing, except that an
 * interstitial still runs its callback. The battle officer is reached through the battle
 * controller, and the profile through the game manager.
 */
#include "ui/PanelCalls.h"

#include "battle/BattleRecap.h"
#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "player/PlayerBase.h"
#include "player/PlayerShopView.h"
#include "engine/log/Log.h"
#include "services/AdsManager.h"
#include "sound/SoundController.h"
#include "ui/GamePlayPanel.h"
#include "ui/UIMainManager.h"

namespace PanelCalls {

PlayerProfile* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerProfile() : nullptr;
}

// A missing profile reads as not complete, so false does not prove that a tutorial is running.
bool TutorialComplete() {
    const PlayerProfile* profile = Profile();
    return profile && profile->tutorialProfile.IsComplete;
}

bool TutorialStepDone(TutorialStepType step) {
    const PlayerProfile* profile = Profile();
    return profile && profile->tutorialProfile.CheckStepDone(step);
}

void MarkTutorialStep(TutorialStepType step) {
    PlayerProfile* profile = Profile();
    if (profile && !profile->tutorialProfile.CheckStepDone(step)) profile->tutorialProfile.SetStepDone(step);
}

void PlayClick() { PlaySound(SoundType::Click); }
void PlaySound(SoundType type) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayOneShot(type, 1.0f);
}

bool SoundOn() {
    const SoundController* sound = SoundController::Instance();
    return !sound || sound->IsSoundOn();
}

void ToggleSoundAndMusic() {
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    // Each switch is flipped from its own state, so two that differ stay different: sound on and
    // music off become sound off and music on, and the music loop starts.
    const bool soundOn = !sound->IsSoundOn();
    const bool musicOn = !sound->IsMusicOn();
    sound->IsSoundOn(soundOn);
    sound->IsMusicOn(musicOn);
    sound->SetSoundOn(soundOn);
    sound->SetMusicOn(musicOn);
    if (musicOn) PlayMainMusicLoop();
}

void PlayMainMusicLoop() {
    // The finish callback calls this function again, which looks the controller up afresh; the
    // loop ends quietly once there is none.
    if (SoundController* sound = SoundController::Instance()) sound->PlayMusic(SoundType::Main, [] { PlayMainMusicLoop(); });
}

void ShowInterstitial(std::function<void()> done, const std::string& placement) {
    // An ad sends the game to the background, and a pause marks a begun tutorial complete (so that
    // a player who leaves comes back to the battle step): an interstitial in the middle of the
    // tutorial would end it. The tutorial runs free of them; the flow goes on at once.
    const PlayerProfile* profile = Profile();
    // Only a loaded profile with an unfinished tutorial skips the ad. TutorialComplete() would not
    // do here, since it also returns false when there is no profile.
    if (profile && !profile->tutorialProfile.IsComplete) {
        engine::Log::Info("Ads: no interstitial during the tutorial (" + placement + ")");
        // Runs before this function returns, so a caller must have finished its own preparations
        // before asking for an interstitial.
        if (done) done();
        return;
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        // The callback is moved into the ad manager and must not be used here afterwards; the
        // other branch calls it only because no move took place.
        ads->ShowInterstitial(std::move(done), placement, false);
    } else if (done) {
        done();
    }
}

void ShowRewarded(std::function<void()> done, const std::string& placement) {
    // With no ad manager the callback is dropped without being called, so nothing is granted. This
    // differs from the interstitial, whose callback carries the flow onward.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(std::move(done), placement);
}

void SetUpBattle() {
    if (GameController* battle = GameController::Instance()) battle->SetInfoBattle();
}

void ResetBattle() {
    if (GameController* battle = GameController::Instance()) battle->ResetData();
}

void SetBattleWeapon(WeaponType weapon) {
    if (GameController* battle = GameController::Instance()) battle->weaponEquip = weapon;
}

void ShowTestingRoomCamera() {
    GameController* battle = GameController::Instance();
    if (battle && battle->cameraController) battle->cameraController->SetActiveTestingRoomCamera();
}

void ShowShopPreview(bool show) {
    GameController* battle = GameController::Instance();
    if (!battle) return;
    if (show) {
        battle->ActiveVideoTrailer();
    } else {
        battle->DisiableVideoTrailer();
    }
}

void RaiseShopPreviewWeapon() {
    // The display officer swaps to the gun the preview shows.
    if (auto* shop = engine::World::Current().FindObjectOfType<PlayerShopView>()) shop->RaiseCurrentWeaponSelect();
}

namespace {
// Null when there is no battle controller or when it has no officer. The state queries below turn
// that into false, and the actions into no action.
PlayerBase* Officer() {
    GameController* battle = GameController::Instance();
    return battle ? battle->playerController() : nullptr;
}
} // namespace

bool OfficerReloading() {
    PlayerBase* officer = Officer();
    return officer && officer->GetReloadState();
}

bool OfficerKicking() {
    PlayerBase* officer = Officer();
    return officer && officer->GetKickState();
}

bool OfficerSwapping() {
    PlayerBase* officer = Officer();
    return officer && officer->GetSwapState();
}

void OfficerKick() {
    if (PlayerBase* officer = Officer()) officer->AnimationKick();
}

bool BattleWon() {
    const GameController* battle = GameController::Instance();
    return battle && battle->IsBattleWon();
}

void OfficerDisableJoystick() {
    if (PlayerBase* officer = Officer()) officer->OnDisableJoyStick();
}

int BattleEarnings() {
    const UIMainManager* root = UIMainManager::Instance();
    // The condition covers both tests, so a missing root and a missing gameplay panel each give 0.
    return root && root->gamePlayPanel ? root->gamePlayPanel->GetMoneyInGame() : 0;
}

void FillBattleResult(engine::Text* kills, engine::Text* money, int killCount) {
    if (kills) kills->SetText(std::to_string(killCount));
    // The amount is fetched at the time of the call, so it must be filled in while the gameplay
    // panel still holds the battle's money.
    if (money) money->SetText(std::to_string(BattleEarnings()));
}

} // namespace PanelCalls

// Null in two cases, no controller or no recap component on its object, so callers have to test
// the result.
const BattleRecap* PanelCalls::Recap() {
    GameController* controller = GameController::Instance();
    return controller ? controller->GetComponent<BattleRecap>() : nullptr;
}
