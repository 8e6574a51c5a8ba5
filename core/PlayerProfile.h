#pragma once
// The player's progress in memory: level (from 0), money, equipped guns and tutorial progress,
// with the comfort settings beside them.
// Everything reads and changes it through GameManager's profile; money and level are written to the
// store only by Save (the application manager saves on pause and quit), the guns and the tutorial
// flags by their own profiles as soon as they change.
#include "core/IProfile.h"
#include "core/SettingsProfile.h"
#include "core/TutorialProfile.h"
#include "core/WeaponProfile.h"

class PlayerProfile : public IProfile {
public:
    static constexpr int kDefaultGameLevel = 0;
    static constexpr int kDefaultMoney = 100;

    ::WeaponProfile WeaponProfile;
    TutorialProfile tutorialProfile;
    SettingsProfile settingsProfile; // written by its own setters, so Save leaves it alone
    int GameLevel = kDefaultGameLevel;  // indexes LevelData::levels through GetCurrentLevel
    int Money = kDefaultMoney;          // grows with every zombie killed; nothing spends it

    void AddLevel(int n) { GameLevel += n; }
    void AddMoney(int n) { Money += n; }

    void Save() override;  // "g_l", "money", then the guns, then the tutorial
    void Load() override;
};
