#include "core/PlayerProfile.h"

#include <gtest/gtest.h>

#include "support/QuietLog.h"
#include "support/TempPreferences.h"

using List = std::vector<std::int32_t>;

namespace {

class PlayerProfileTest : public ::testing::Test {
protected:
    QuietLog quiet;
    TempPreferences prefs;
};

TEST_F(PlayerProfileTest, AFirstLaunchGivesTheDefaultsOfEveryKey) {
    PlayerProfile profile;
    profile.Load();
    EXPECT_EQ(profile.GameLevel, 0);
    EXPECT_EQ(profile.Money, 100);
    EXPECT_EQ(profile.WeaponProfile.weaponEquips, (List{1, 0}));
    EXPECT_FALSE(profile.tutorialProfile.IsComplete);
    EXPECT_EQ(profile.tutorialProfile.stepList, List(9, 0));
}

TEST_F(PlayerProfileTest, SaveWritesEveryKeyAndTheNextLaunchReadsItBack) {
    PlayerProfile profile;
    profile.Load();
    profile.AddLevel(3);
    profile.AddMoney(42);
    profile.WeaponProfile.weaponEquips = {2, 9};
    profile.tutorialProfile.IsComplete = true;
    profile.tutorialProfile.stepList[4] = 1;
    profile.Save();

    EXPECT_EQ(prefs.store().GetInt("g_l", -1), 3);
    EXPECT_EQ(prefs.store().GetInt("money", -1), 142);
    EXPECT_EQ(prefs.store().GetString("w_e"), "2,9");
    EXPECT_EQ(prefs.store().GetInt("c_t", -1), 1);
    EXPECT_EQ(prefs.store().GetString("t_s_l"), "0,0,0,0,1,0,0,0,0");

    prefs.Restart();
    PlayerProfile next;
    next.Load();
    EXPECT_EQ(next.GameLevel, 3);
    EXPECT_EQ(next.Money, 142);
    EXPECT_EQ(next.WeaponProfile.weaponEquips, (List{2, 9}));
    EXPECT_TRUE(next.tutorialProfile.IsComplete);
    EXPECT_TRUE(next.tutorialProfile.CheckStepDone(TutorialStepType::ClickSMGCategory));
}

TEST_F(PlayerProfileTest, MoneyAndLevelStayInMemoryUntilSaved) {
    PlayerProfile profile;
    profile.Load();
    profile.AddMoney(10);
    profile.AddLevel(1);
    EXPECT_FALSE(prefs.store().HasKey("money"));
    EXPECT_FALSE(prefs.store().HasKey("g_l"));
}

} // namespace
