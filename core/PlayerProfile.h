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

//
// Stored values are read in their ranges: level 0 to kMaxGameLevel, money 0 to INT_MAX. A value
// outside them (or of another kind) is logged, the default used, and the stored value left alone
// until the game has a real value to write there. Adding never overflows: it stops at the bounds.
#include <climits>

class PlayerProfile : public IProfile {
public:
    static constexpr int kDefaultGameLevel = 0;
    static constexpr int kDefaultMoney = 100;
    // Levels repeat past the last, so the counter keeps growing; far beyond any real play.
    static constexpr int kMaxGameLevel = 1'000'000;
    static constexpr int kMaxMoney = INT_MAX;

    ::WeaponProfile WeaponProfile;
    TutorialProfile tutorialProfile;
    SettingsProfile settingsProfile; // written by its own setters, so Save leaves it alone
    int GameLevel = kDefaultGameLevel;  // indexes LevelData::levels through GetCurrentLevel
    int Money = kDefaultMoney;          // grows with every zombie killed; nothing spends it

    void AddLevel(int n);
    void AddMoney(int n);

    // "g_l", "money", then the guns, then the tutorial, all in one transaction: a crash during a
    // save leaves the previous save whole.
    void Save() override;
    void Load() override;

private:
    bool keepStoredLevel_ = false;  // the stored level was unusable and nothing has changed it
    bool keepStoredMoney_ = false;
};
