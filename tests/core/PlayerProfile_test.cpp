/*
 * Checks how a player profile moves between memory and the preference store: Load fills the fields
 * from five keys, the game changes them in memory, and Save writes them back. Restart stands for
 * quitting and launching again, after which a new profile is loaded from the same store. Beyond
 * the round trip, the tests cover stored values that cannot be used, additions that would
 * overflow, and what a second connection sees while a save is still open.
 */
#include "core/PlayerProfile.h"

#include <climits>

#include <gtest/gtest.h>

#include "support/QuietLog.h"
#include "support/TempPreferences.h"

using List = std::vector<std::int32_t>;

namespace {

// What a first launch holds: level 0, money 100, the pistol alone, the tutorial ahead.
void ExpectFirstLaunchDefaults(const PlayerProfile& profile) {
    EXPECT_EQ(profile.GameLevel, 0);
    EXPECT_EQ(profile.Money, 100);
    EXPECT_EQ(profile.WeaponProfile.weaponEquips, (List{1, 0}));
    EXPECT_FALSE(profile.tutorialProfile.IsComplete);
    // The parentheses matter: List(9, 0) is nine zeros, one per tutorial step, while List{9, 0}
    // would be the two numbers 9 and 0.
    EXPECT_EQ(profile.tutorialProfile.stepList, List(9, 0));
}

class PlayerProfileTest : public ::testing::Test {
protected:
    QuietLog quiet;
    TempPreferences prefs;
};

TEST_F(PlayerProfileTest, AFirstLaunchGivesTheDefaultsOfEveryKey) {
    PlayerProfile profile;
    profile.Load();
    ExpectFirstLaunchDefaults(profile);
}

TEST_F(PlayerProfileTest, SaveWritesEveryKeyAndTheNextLaunchReadsItBack) {
    PlayerProfile profile;
    profile.Load();
    profile.AddLevel(3);
    // Load has already set the default of 100, so the store must end up with 100 + 42 = 142.
    profile.AddMoney(42);
    profile.WeaponProfile.weaponEquips = {2, 9};
    profile.tutorialProfile.IsComplete = true;
    // Index 4 is the flag that CheckStepDone reads for ClickSMGCategory after the restart, so the
    // position in the stored list identifies the step. Reordering the steps would change the
    // meaning of saved lists.
    profile.tutorialProfile.stepList[4] = 1;
    profile.Save();

    // The fallback of -1 differs from every value expected here, so a key that was never written
    // cannot pass for a saved one.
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


// A value a reader cannot use: the default is played, and a save that changes nothing leaves the
// stored value for a human to look at instead of overwriting it with the default.
struct UnusableValue {
    const char* name;
    const char* key;
    engine::StoredValue stored;
};

class PlayerProfileUnusable : public PlayerProfileTest, public ::testing::WithParamInterface<UnusableValue> {};

TEST_P(PlayerProfileUnusable, PlaysTheDefaultAndKeepsTheStoredValueUntilARealChange) {
    const UnusableValue& c = GetParam();
    // The value is stored with its own kind, because a wrong kind is itself one of the cases:
    // money held as the text "5000" is refused although its digits would parse.
    if (c.stored.kind == engine::StoredValue::Kind::Text) prefs.store().SetString(c.key, c.stored.text);
    else prefs.store().SetInt(c.key, static_cast<int>(c.stored.integer));
    engine::LogCapture log;
    PlayerProfile profile;
    profile.Load();
    ExpectFirstLaunchDefaults(profile);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("\"") + c.key + "\"")) << "the log names the key";

    profile.Save(); // as at a quit with nothing played
    prefs.Restart();
    // The whole stored value is compared, kind as well as content, so rewriting the text "3" as
    // the integer 3 would also fail.
    EXPECT_EQ(prefs.store().Value(c.key), c.stored) << "kept until the game has a value of its own";

    PlayerProfile played;
    played.Load();
    // The calls below change something under each of the five keys, so whichever key the case has
    // spoiled receives a new value on Save.
    played.AddMoney(12);
    played.AddLevel(1);
    played.WeaponProfile.SetEquipSlot2(WeaponType::Uzi);
    played.tutorialProfile.SetStepDone(TutorialStepType::ViewZombieStart);
    played.tutorialProfile.SetComplete();
    played.Save();
    EXPECT_NE(prefs.store().Value(c.key), c.stored) << "a real change replaces it";
}

// Each case spoils one key and leaves the others absent, so all the other fields load their
// defaults too. Some values have the wrong kind, others the right kind but unusable content: "0,0"
// parses as a list but puts no gun in slot one, and 2 is an integer but not a yes or no.
INSTANTIATE_TEST_SUITE_P(
    Stored, PlayerProfileUnusable,
    ::testing::Values(UnusableValue{"MoneyAsText", "money", engine::StoredValue::Text("5000")},
                      UnusableValue{"NegativeMoney", "money", engine::StoredValue::Integer(-5)},
                      UnusableValue{"NegativeLevel", "g_l", engine::StoredValue::Integer(-1)},
                      UnusableValue{"LevelOfABillion", "g_l", engine::StoredValue::Integer(1'000'000'000)},
                      UnusableValue{"LevelAsText", "g_l", engine::StoredValue::Text("3")},
                      UnusableValue{"NoGunInSlotOne", "w_e", engine::StoredValue::Text("0,0")},
                      UnusableValue{"GunsAsAnInteger", "w_e", engine::StoredValue::Integer(16)},
                      UnusableValue{"CompleteAsTwo", "c_t", engine::StoredValue::Integer(2)},
                      UnusableValue{"StepsOfFives", "t_s_l", engine::StoredValue::Text("5,5,5,5,5,5,5,5,5")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerProfileTest, AddingStopsAtTheBoundsInsteadOfOverflowing) {
    PlayerProfile profile;
    profile.Money = INT_MAX - 5;
    // The plain sum would pass INT_MAX by 9, which is undefined behaviour for a signed int, so the
    // addition has to stop at the bound.
    profile.AddMoney(14);
    EXPECT_EQ(profile.Money, INT_MAX);
    // INT_MAX + INT_MIN is -1, which is below the lower bound, so money ends at 0.
    profile.AddMoney(INT_MIN);
    EXPECT_EQ(profile.Money, 0);
    profile.GameLevel = PlayerProfile::kMaxGameLevel;
    profile.AddLevel(1);
    EXPECT_EQ(profile.GameLevel, PlayerProfile::kMaxGameLevel);
    profile.Save();
    prefs.Restart();
    PlayerProfile next;
    next.Load();
    // Zero is a valid amount and must read back as 0. Treating it as unset would hand the player
    // the default of 100 again.
    EXPECT_EQ(next.Money, 0);
    EXPECT_EQ(next.GameLevel, PlayerProfile::kMaxGameLevel) << "the largest level reads back";
}

TEST_F(PlayerProfileTest, ASaveIsOneTransaction) {
    PlayerProfile profile;
    profile.Load();
    // This first save commits the defaults, so the second connection below has complete earlier
    // values to read.
    profile.Save();
    prefs.store().BeginBatch(); // holds the save open, as a kill in its middle would find it
    profile.AddMoney(50);
    profile.AddLevel(2);
    profile.WeaponProfile.weaponEquips = {2, 6};
    profile.Save();
    {
        // A separate connection sees committed data only. Until EndBatch it must read the earlier
        // save for every key, since a single new value among old ones would mean that the save can
        // be split.
        auto other = engine::PreferenceStore::Open(prefs.store().path());
        EXPECT_EQ(other->GetInt("money"), 100);
        EXPECT_EQ(other->GetInt("g_l"), 0);
        EXPECT_EQ(other->GetString("w_e"), "1,0");
    }
    prefs.store().EndBatch();
    auto other = engine::PreferenceStore::Open(prefs.store().path());
    EXPECT_EQ(other->GetInt("money"), 150);
    EXPECT_EQ(other->GetString("w_e"), "2,6");
}

} // namespace
