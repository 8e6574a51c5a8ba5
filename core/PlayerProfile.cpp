/*
 * Moves the player's progress between memory and the preference store, handling level and money
 * itself and leaving the rest to the nested profiles.
 */
#include "core/PlayerProfile.h"

#include "core/PlayerPrefParameter.h"
#include "engine/prefs/PreferenceStore.h"

void PlayerProfile::Load() {
    // The second arguments are a new player's start values: level 0 and 100 money.
    GameLevel = engine::Preferences::GetInt(PlayerPrefParameter::GAME_LEVEL, kDefaultGameLevel);
    Money = engine::Preferences::GetInt(PlayerPrefParameter::Money, kDefaultMoney);
    WeaponProfile.Load();
    tutorialProfile.Load();
    settingsProfile.Load();
}

void PlayerProfile::Save() {
    engine::Preferences::SetInt(PlayerPrefParameter::GAME_LEVEL, GameLevel);
    engine::Preferences::SetInt(PlayerPrefParameter::Money, Money);
    WeaponProfile.Save();
    tutorialProfile.Save();
}
