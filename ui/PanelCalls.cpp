#include "ui/PanelCalls.h"

#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "services/AdsManager.h"
#include "sound/SoundController.h"

namespace PanelCalls {

PlayerProfile* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerProfile() : nullptr;
}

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
    const bool soundOn = !sound->IsSoundOn();
    const bool musicOn = !sound->IsMusicOn();
    sound->IsSoundOn(soundOn);
    sound->IsMusicOn(musicOn);
    sound->SetSoundOn(soundOn);
    sound->SetMusicOn(musicOn);
    if (musicOn) PlayMainMusicLoop();
}

void PlayMainMusicLoop() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayMusic(SoundType::Main, [] { PlayMainMusicLoop(); });
}

void ShowInterstitial(std::function<void()> done, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(done), placement, false);
    } else if (done) {
        done();
    }
}

void ShowRewarded(std::function<void()> done, const std::string& placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(std::move(done), placement);
}

void SetUpBattle() {}
void ResetBattle() {}
void SetBattleWeapon(WeaponType) {}
void ShowTestingRoomCamera() {}
void ShowShopPreview(bool) {}
void RaiseShopPreviewWeapon() {}

bool OfficerReloading() { return false; }
bool OfficerKicking() { return false; }
bool OfficerSwapping() { return false; }
void OfficerKick() {}
void OfficerDisableJoystick() {}

} // namespace PanelCalls
