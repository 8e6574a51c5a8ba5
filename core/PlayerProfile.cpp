#include "core/PlayerProfile.h"

#include <algorithm>
#include <cstdint>

#include "core/PlayerPrefParameter.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
int AddWithin(int value, int n, int min, int max) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + n, min, max));
}
} // namespace

void PlayerProfile::AddLevel(int n) { GameLevel = AddWithin(GameLevel, n, 0, kMaxGameLevel); }
void PlayerProfile::AddMoney(int n) { Money = AddWithin(Money, n, 0, kMaxMoney); }

void PlayerProfile::Load() {
    using engine::Preferences;
    const auto level = Preferences::ReadInt(PlayerPrefParameter::GAME_LEVEL, kDefaultGameLevel, 0, kMaxGameLevel);
    const auto money = Preferences::ReadInt(PlayerPrefParameter::Money, kDefaultMoney, 0, kMaxMoney);
    GameLevel = level.value;
    Money = money.value;
    keepStoredLevel_ = level.rejected;
    keepStoredMoney_ = money.rejected;
    WeaponProfile.Load();
    tutorialProfile.Load();
    settingsProfile.Load();
}

void PlayerProfile::Save() {
    engine::Preferences::Batch batch;
    if (!keepStoredLevel_ || GameLevel != kDefaultGameLevel) {
        keepStoredLevel_ = false;
        engine::Preferences::SetInt(PlayerPrefParameter::GAME_LEVEL, GameLevel);
    }
    if (!keepStoredMoney_ || Money != kDefaultMoney) {
        keepStoredMoney_ = false;
        engine::Preferences::SetInt(PlayerPrefParameter::Money, Money);
    }
    WeaponProfile.Save();
    tutorialProfile.Save();
}
