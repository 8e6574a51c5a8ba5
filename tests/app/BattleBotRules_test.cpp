// The bot's rules, on the real officer: it kicks a zombie in kicking reach, backs off (the stick, or
// A with no stick on screen) from one closer still, reloads when the magazine is empty, and only
// fires at a zombie farther off.
#include <string>

#include <gtest/gtest.h>

#include "app/BattleBot.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/input/Input.h"
#include "support/PoliceWorld.h"

namespace {

struct BotCase {
    const char* name;
    float zombieAhead;  // metres in front of the officer; 0 for no zombie
    bool emptyMagazine;
    bool kicks, backsOff, reloads;
};
[[maybe_unused]] void PrintTo(const BotCase& c, std::ostream* os) { *os << c.name; }

class BattleBotRules : public PoliceWorld, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BattleBotRules, TheBotPressesTheKeysItsRulesName) {
    const BotCase& c = GetParam();
    StartQuietBattle(WeaponType::M1911);
    if (c.emptyMagazine)
        while (gun()->GetAmmunitionCurrent() > 0) gun()->Fire();
    if (c.zombieAhead > 0) {
        EnemyBase* zombie = SpawnAt(EnemyType::Zombie1, police()->transform().position() + Vec3(0, 0, c.zombieAhead));
        zombie->AiBehaviour()->Stop(); // it stays where it was put
    }
    BattleBot* bot = engine::GameObject::Create("Bot")->AddComponent<BattleBot>();
    // Full skill: the quickest reaction (0.12 s) and every tactic taken, so each rule shows in time.
    ASSERT_TRUE(bot->SetSkill("1"));
    bool kicked = false, backedOff = false, reloaded = false;
    // A fifth of a second: long enough to react at full skill, too short for the kick's lunge to
    // bring the officer within backing-off distance.
    for (int frame = 0; frame < 12; ++frame) {
        RunFrames(1);
        kicked |= engine::Input::GetKey("F");
        backedOff |= engine::Input::GetKey("A");
        reloaded |= engine::Input::GetKey("R");
    }
    EXPECT_EQ(kicked, c.kicks);
    EXPECT_EQ(backedOff, c.backsOff);
    EXPECT_EQ(reloaded, c.reloads);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BattleBotRules,
    ::testing::Values(BotCase{"far_zombie_only_fired_at", 20.0f, false, false, false, false},
                      BotCase{"in_kicking_reach_kicks", 7.0f, false, true, false, false},
                      BotCase{"closer_still_kicks_and_backs_off", 4.0f, false, true, true, false},
                      BotCase{"empty_magazine_reloads", 0.0f, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
