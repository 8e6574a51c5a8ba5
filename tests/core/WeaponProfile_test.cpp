/*
 * Loads, changes and saves the two equipped weapon slots, stored under "w_e" as a comma list of
 * weapon values. The setters save at once, and a second profile loaded after a restart confirms
 * it. The parameterized part feeds stored texts in good and bad forms to Load and checks both the
 * slots and the number of errors. Loading tries the comma list first, then a JSON array, and then
 * the defaults 1 and 0.
 */
#include "core/WeaponProfile.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempPreferences.h"
#include "support/CaseName.h"

using engine::LogCapture;
using engine::LogLevel;
using List = std::vector<std::int32_t>;

namespace {

class WeaponProfileTest : public ::testing::Test {
protected:
    QuietLog quiet;
    TempPreferences prefs;
};

TEST_F(WeaponProfileTest, SettingASlotSavesTheListAtOnce) {
    WeaponProfile weapons;
    weapons.Load();
    // With nothing stored, the slots start as 1 and 0. Ak47 has the value 6, so the list becomes
    // "1,6", and Magnum357 then puts 3 in the first slot.
    weapons.SetEquipSlot2(WeaponType::Ak47);
    EXPECT_EQ(prefs.store().GetString("w_e"), "1,6");
    weapons.SetEquipSlot1(WeaponType::Magnum357);
    EXPECT_EQ(prefs.store().GetString("w_e"), "3,6");

    prefs.Restart();
    WeaponProfile next;
    next.Load();
    EXPECT_EQ(next.weaponEquips, (List{3, 6}));
}

TEST_F(WeaponProfileTest, AnEmptyListWritesNothing) {
    prefs.store().SetString("w_e", "5,4");
    WeaponProfile weapons; // never loaded: no entries
    // Writing the empty list would wipe the stored "5,4", so Save has to leave the store alone.
    weapons.Save();
    EXPECT_EQ(prefs.store().GetString("w_e"), "5,4");
}

TEST_F(WeaponProfileTest, LoadingLogsTheNameOfEveryEquippedGun) {
    prefs.store().SetString("w_e", "2,10");
    LogCapture log;
    WeaponProfile weapons;
    weapons.Load();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Weapon:Baretta9"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Weapon:AA12"));
}

struct StoredText {
    const char* name;
    const char* text;
    List expected;
    int errors;              // logged while loading
    const char* errorNaming; // text the last error contains, or ""
};
// GoogleTest finds this by argument type and prints the case name in failures in place of the
// struct's raw bytes.
[[maybe_unused]] void PrintTo(const StoredText& c, std::ostream* os) { *os << c.name; }

// Takes the fixture as well as the parameter, so each stored text runs with its own preferences.
class WeaponProfileStored : public WeaponProfileTest, public ::testing::WithParamInterface<StoredText> {};

TEST_P(WeaponProfileStored, LoadsOrRecoversToPlayableSlots) {
    const StoredText& c = GetParam();
    prefs.store().SetString("w_e", c.text);
    LogCapture log;
    WeaponProfile weapons;
    weapons.Load();
    EXPECT_EQ(weapons.weaponEquips, c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    // An empty errorNaming skips the text check, for cases where there is no error or only the
    // count matters.
    if (*c.errorNaming) {
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorNaming));
    }
}

// Error counts add up over the attempts. "[4,0]" splits into "[4" and "0]", which both fail, and
// then loads as JSON: 2. "not a list" fails as one piece and again as JSON: 2. The array with a
// word has two bad pieces and a JSON error: 3. "[]" fails as one piece, and the empty array then
// gives the defaults without another error: 1. A 0 in the second slot means empty and is no error.
INSTANTIATE_TEST_SUITE_P(
    Texts, WeaponProfileStored,
    ::testing::Values(StoredText{"empty_takes_the_defaults", "", {1, 0}, 0, ""},
                      StoredText{"comma_list", "4,5", {4, 5}, 0, ""},
                      // a JSON array, after the list reading failed on both pieces
                      StoredText{"json_array", "[4,0]", {4, 0}, 2, "parse to int failed : 0]"},
                      // neither form: the defaults, with an error naming the key
                      StoredText{"not_a_list", "not a list", {1, 0}, 2, "\"w_e\""},
                      StoredText{"array_with_a_word", "[4,\"x\"]", {1, 0}, 3, "\"w_e\""},
                      // too short: the missing slot is empty
                      StoredText{"one_gun_second_slot_empty", "7", {7, 0}, 0, ""},
                      StoredText{"empty_array", "[]", {1, 0}, 1, ""},
                      // a value that is no gun takes its slot's default
                      StoredText{"unknown_gun_takes_the_default", "99,6", {1, 6}, 1, "99"},
                      StoredText{"negative_gun_takes_the_default", "2,-1", {2, 0}, 1, "-1"}),
                         testsupport::CaseName());

} // namespace
