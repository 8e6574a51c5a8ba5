/*
 * Follows a loadout text from the words given for the bot to the guns in the officer's slots.
 * Parse turns the text into a kind and two slots, Guns settles that kind against the content and a
 * zero-based level index, and Apply puts the result into the running game. The parsing and money
 * tests need no game, only a table of texts and a small hand-made content; the last test builds
 * the interface and reads the menu bar after each Apply.
 */
#include "app/BotLoadout.h"

#include <gtest/gtest.h>

#include "core/ContentAssets.h"
#include "support/InterfaceWorld.h"
#include "ui/BottomBar.h"

namespace {

// One text and what Parse must make of it. When `ok` is false the test returns before reading
// `kind` and the slots, so their values in those rows are fillers.
struct LoadoutText {
    const char* name;
    const char* text;
    bool ok;
    BotLoadout::Kind kind;
    WeaponType slot1, slot2;
};
class BotLoadoutParse : public ::testing::TestWithParam<LoadoutText> {};

TEST_P(BotLoadoutParse, ReadsTheThreeFormsAndRefusesAnythingElseNamingTheGuns) {
    const LoadoutText& c = GetParam();
    std::string error;
    auto loadout = BotLoadout::Parse(c.text, error);
    // This has to stop the test on a mismatch, because the lines below dereference the optional.
    ASSERT_EQ(loadout.has_value(), c.ok) << error;
    if (!c.ok) {
        EXPECT_NE(error.find("best, profile"), std::string::npos) << error;
        // Texts such as "None" and "Uzi," do not contain ScarL, so finding it in their errors
        // shows that the message lists the guns and does not merely echo the input.
        EXPECT_NE(error.find("ScarL"), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(loadout->kind, c.kind);
    EXPECT_EQ(loadout->slot1, c.slot1);
    EXPECT_EQ(loadout->slot2, c.slot2);
}

using K = BotLoadout::Kind;
using W = WeaponType;
// A slot nobody named stays None, as in "Uzi", yet None cannot be asked for by name. "Uzi," is
// refused rather than read as one gun.
INSTANTIATE_TEST_SUITE_P(
    Texts, BotLoadoutParse,
    ::testing::Values(LoadoutText{"profile", "profile", true, K::Profile, W::None, W::None},
                      LoadoutText{"best", "best", true, K::Best, W::None, W::None},
                      LoadoutText{"two_guns", "Magnum357,AA12", true, K::Named, W::Magnum357, W::AA12},
                      LoadoutText{"one_gun", "Uzi", true, K::Named, W::Uzi, W::None},
                      LoadoutText{"unknown_gun", "ScarL,Bazooka", false, K::Profile, W::None, W::None},
                      LoadoutText{"none_is_no_gun", "None", false, K::Profile, W::None, W::None},
                      LoadoutText{"three_guns", "Uzi,Mp5,AA12", false, K::Profile, W::None, W::None},
                      LoadoutText{"dangling_comma", "Uzi,", false, K::Profile, W::None, W::None},
                      LoadoutText{"empty", "", false, K::Profile, W::None, W::None}),
    [](const ::testing::TestParamInfo<LoadoutText>& info) { return std::string(info.param.name); });

// Four guns, two levels of three zombies: the money before level 3 is 100 + 2 * (win + 3 * 12).
class BestLoadout : public ::testing::Test {
protected:
    BestLoadout() {
        auto gun = [](const char* type, int price, float rate, int damage, int magazine) {
            RawWeapon w;
            w.WeaponType = type;
            w.Price = price;
            w.FireRate = rate;
            w.Damage = damage;
            w.AmmunitionCount = magazine;
            return w;
        };
        content.gameConfig.dataWeaponX = 1.0f;
        content.weaponData.rawWeapons = {gun("M1911", 0, 0.35f, 20, 12), gun("Baretta9", 300, 0.28f, 22, 15),
                                         gun("Magnum357", 100000, 0.6f, 90, 6), gun("Mp5", 400, 0.1f, 14, 30)};
        // The two pistols for sale and the free one share a category and the Mp5 has its own; the
        // pairs expected below never hold two guns of one category.
        content.weaponArsenalData.WeaponArsenalDict = {{WeaponCategoryType::Pisol, {W::M1911, W::Baretta9, W::Magnum357}},
                                                       {WeaponCategoryType::SMG, {W::Mp5}}};
        LevelInfo level;
        WaveInfo wave;
        EnemyInfo turn;
        turn.EnemyType = EnemyType::Zombie1;
        turn.enemyCount = 3;
        wave.EnemyInfos = {turn};
        level.WaveInfos = {wave};
        // The same level three times, so that only the win bonus differs from one to the next.
        content.levelData.levels = {level, level, level};
        // The second figure of each row is the win bonus; the third plays no part in the sums
        // expected below.
        content.moneyData.rawMoneyBonuss = {{1, 50, 10}, {2, 80, 10}, {3, 100, 10}};
    }
    ContentAssets content;
    // The lambda is called on the spot so that only `kind` is set and the other fields keep their
    // defaults.
    BotLoadout best{[] {
        BotLoadout b;
        b.kind = BotLoadout::Kind::Best;
        return b;
    }()};
};

TEST_F(BestLoadout, TakesTheStrongestGunsTheMoneyEarnedSoFarCovers) {
    EXPECT_EQ(BotLoadout::MoneyBefore(content, 0), 100);
    EXPECT_EQ(BotLoadout::MoneyBefore(content, 1), 100 + 50 + 36);
    // The level about to be played is not counted: index 2 adds the income of levels 1 and 2, 186
    // + 80 + 36 = 302, and leaves out the third level's bonus of 100.
    EXPECT_EQ(BotLoadout::MoneyBefore(content, 2), 100 + 50 + 36 + 80 + 36);
    // Levels 1 (100) and 2 (186): the free pistol alone; level 3 (302): the Baretta, the Mp5 (400)
    // still out of reach until a larger win bonus pays for it; the Magnum never.
    EXPECT_EQ(best.Guns(content, 0), (std::pair{W::M1911, W::None}));
    EXPECT_EQ(best.Guns(content, 1), (std::pair{W::M1911, W::None}));
    EXPECT_EQ(best.Guns(content, 2), (std::pair{W::Baretta9, W::None}));
    content.moneyData.rawMoneyBonuss[1].MoneyWin = 180; // 402 before level 3
    // Each price is held against the money by itself: 300 and 400 both fit in 402, though together
    // they cost 700.
    EXPECT_EQ(best.Guns(content, 2), (std::pair{W::Baretta9, W::Mp5}));
    // Ties the choice of the Baretta over the free pistol to the damage measure and not to its
    // price.
    EXPECT_GT(BotLoadout::SustainedDamage(content, W::Baretta9), BotLoadout::SustainedDamage(content, W::M1911));
}

// An empty result from Guns means the slots are left as they are. Named guns skip the money check:
// the Magnum costs 100000 and is still given at index 0, where only 100 is at hand.
TEST_F(BestLoadout, ProfileLeavesTheSlotsAndNamedGunsAreTakenAsGiven) {
    std::string error;
    EXPECT_FALSE(BotLoadout::Parse("profile", error)->Guns(content, 2).has_value());
    EXPECT_EQ(BotLoadout::Parse("Magnum357,Mp5", error)->Guns(content, 0), (std::pair{W::Magnum357, W::Mp5}));
}

class AppliedLoadout : public InterfaceWorld {};

// The order of the two loadouts matters: Swap must first be seen showing, or finding it hidden at
// the end would prove nothing. Build comes before both because the managers are dereferenced
// unchecked.
TEST_F(AppliedLoadout, TheMenuBarsSwapFollowsSlotTwo) {
    Build();
    BottomBar& bar = *UIMainManager::Instance()->bottomBar;
    std::string error;
    BotLoadout::Parse("M1911,Uzi", error)->Apply(*GameManager::Instance());
    EXPECT_TRUE(bar.swapWeapongo->activeSelf());
    // One gun empties slot 2: a Swap left showing would swap to no gun.
    BotLoadout::Parse("M1911", error)->Apply(*GameManager::Instance());
    // The list keeps its two entries; the second Apply overwrites the Uzi with None instead of
    // shortening it.
    EXPECT_EQ(bar.weaponTypes, (std::vector<WeaponType>{W::M1911, W::None}));
    EXPECT_FALSE(bar.swapWeapongo->activeSelf());
}

} // namespace
