#pragma once
// What the panels ask of the rest of the game, in one place: the profile, the click sound, the
// battle officer's action states and the battle controller. Each call is safe while the object it
// needs is absent (no officer between battles: not reloading, nothing to kick).
#include <functional>
#include <string>

#include "core/Enums.h"

class BattleRecap;
class PlayerProfile;
namespace engine {
class Text;
}

namespace PanelCalls {

// The profile of the application manager, or null before it is loaded.
PlayerProfile* Profile();
bool TutorialComplete();
bool TutorialStepDone(TutorialStepType step);
// Marks the step done unless it already is (the profile raises the step event once).
void MarkTutorialStep(TutorialStepType step);

void PlayClick();
void PlaySound(SoundType type);
// The sound switch (on when there is no sound controller yet).
bool SoundOn();
// Flips the sound and the music switch together, applies both, and when music is now on starts
// the main music so that it loops. The menu bar and the pause panel share it.
void ToggleSoundAndMusic();
// Plays the main music with a finish callback that plays it again.
void PlayMainMusicLoop();

// Advertising: the interstitial's callback runs exactly once (at once when there is no ad manager,
// and during the tutorial, which shows none), the rewarded video's only when a reward is granted.
void ShowInterstitial(std::function<void()> done, const std::string& placement);
void ShowRewarded(std::function<void()> done, const std::string& placement);

// The battle controller: set up a battle for the profile's level, tear the running one down, and
// the gun the next battle starts with.
void SetUpBattle();
void ResetBattle();
void SetBattleWeapon(WeaponType weapon);
void ShowTestingRoomCamera();
void ShowShopPreview(bool show);
// Asks the arsenal's preview officer to raise the gun it shows again.
void RaiseShopPreviewWeapon();

bool OfficerReloading();
bool OfficerKicking();
bool OfficerSwapping();
void OfficerKick();
// The running battle's win was declared (false with no battle controller).
bool BattleWon();
// Releases the officer's stick (the control stays visible).
void OfficerDisableJoystick();

// The end-of-battle panels' figures: the kills counted and the money of the battle (0 without a
// gameplay panel). Either text may be absent.
void FillBattleResult(engine::Text* kills, engine::Text* money, int killCount);
// The money of the battle as the result panels show it (0 without a gameplay panel).
int BattleEarnings();
// The recap of the battle on show (on the battle controller's object), or null.
const BattleRecap* Recap();

} // namespace PanelCalls
