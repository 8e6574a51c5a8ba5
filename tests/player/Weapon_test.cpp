// The gun's shot through the officer template's laser line: damage scaled and truncated, the tank's
// armour, the empty-magazine notice, and the laser's length.
#include <gtest/gtest.h>

#include "core/events/AmmunitionOutEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "player/LineRenderGun.h"
#include "player/Sensor.h"
#include "player/Weapon.h"
#include "support/PoliceWorld.h"
#include "support/CaseName.h"

namespace {
using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

class WeaponTest : public PoliceWorld {
protected:
    // A zombie standing in the laser line, 15 units ahead of the officer.
    EnemyBase* ZombieAhead(EnemyType type) {
        EnemyBase* zombie = SpawnAt(type, police()->transform().position() + Vec3(0, 0, 15));
        // Stopped before any frame runs, or the zombie could walk out of the line before the shot.
        zombie->AiBehaviour()->Stop();
        RunFrames(2);
        return zombie;
    }
};

// dealt is damage times dataWeaponX with the fraction cut off.
struct DamageCase {
    const char* name;
    float dataWeaponX;
    int damage;
    int dealt;
};
[[maybe_unused]] void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class WeaponDamage : public WeaponTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(WeaponDamage, AHitDealsTheScaledDamageTruncated) {
    const DamageCase& c = GetParam();
    StartQuietBattle(WeaponType::Ak47);
    manager->gameConfig.dataWeaponX = c.dataWeaponX;
    gun()->data.Damage = c.damage;
    EnemyBase* zombie = ZombieAhead(EnemyType::Zombie1);  // health enough for every case
    // Makes sure the line meets something first, so a badly placed zombie fails here and not as a
    // puzzling damage figure.
    ASSERT_TRUE(gun()->lineGun->sensor->Scan());
    const int before = zombie->Hp;
    gun()->Fire();
    EXPECT_EQ(before - zombie->Hp, c.dealt);
}

// 25 x 1.5 = 37.5 becomes 37 and 25 x 0.5 = 12.5 becomes 12; rounding to the nearest would turn
// the first into 38. The whole-number rows show that exact products lose nothing.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponDamage,
                         ::testing::Values(DamageCase{"table_factor_one", 1.0f, 25, 25}, DamageCase{"factor_one_and_a_half_rounds_down", 1.5f, 25, 37},
                                           DamageCase{"factor_half_rounds_down", 0.5f, 25, 12}, DamageCase{"factor_two", 2.0f, 30, 60}),
                         testsupport::CaseName());

// No frame runs after the shot, so the tank must enter Defense within the Fire call itself.
TEST_F(WeaponTest, AShotOnTheTanksArmourDealsNoDamageAndMakesItShield) {
    StartQuietBattle(WeaponType::Ak47);
    EnemyBase* tank = ZombieAhead(EnemyType::Zombie3);
    const int before = tank->Hp;
    gun()->Fire();
    EXPECT_EQ(tank->Hp, before);
    EXPECT_EQ(tank->AiBehaviour()->GetCurrentState(), AiState::Defense);
}

TEST_F(WeaponTest, AShotHitsTheZombieMovedIntoTheLineThisFrameNotTheOneMovedOut) {
    // A zombie's hit volumes are placed when a query reaches them: moves within the frame count.
    StartQuietBattle(WeaponType::Ak47);
    gun()->data.Damage = 10;
    EnemyBase* leaving = ZombieAhead(EnemyType::Zombie1);
    const Vec3 inLine = leaving->transform().position();
    // Six units aside is clear of the line. This one is stopped by hand, because ZombieAhead would
    // place it in the line.
    EnemyBase* arriving = SpawnAt(EnemyType::Zombie1, inLine + Vec3(6, 0, 0));
    arriving->AiBehaviour()->Stop();
    RunFrames(2);

    // The two trade places with no frame before Fire. A shot that relied on the previous frame's
    // scan would still hurt the one that left.
    leaving->transform().SetPosition(inLine + Vec3(-6, 0, 0));
    arriving->transform().SetPosition(inLine);
    const int leavingHp = leaving->Hp, arrivingHp = arriving->Hp;
    gun()->Fire();
    EXPECT_EQ(leaving->Hp, leavingHp);
    EXPECT_LT(arriving->Hp, arrivingHp);
}

TEST_F(WeaponTest, TheLastOfThirtyRoundsRaisesOneAmmunitionOutHalfASecondLater) {
    StartQuietBattle(WeaponType::Ak47);
    // Listens on the game's bus while it lives, so an assertion that returns early leaves no
    // listener on a stack object behind.
    struct Counter {
        Counter() { EventManager::Instance().AddListener(EventDelegate<AmmunitionOutEvent>::Of<&Counter::On>(this)); }
        ~Counter() { EventManager::Instance().RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&Counter::On>(this)); }
        void On(const AmmunitionOutEvent&) { ++count; }
        int count = 0;
    } counter;
    ASSERT_EQ(gun()->GetAmmunitionTotal(), 30);
    // Fire is called directly, past the officer's rate check, so 29 rounds go in a single frame.
    for (int i = 0; i < 29; ++i) gun()->Fire();
    // Twice the notice's delay, long enough for a wrongly raised one to arrive.
    RunSeconds(1.0f);
    EXPECT_EQ(counter.count, 0) << "rounds left: no notice";
    gun()->Fire();
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), 0);
    // 29 frames are 0.483 s, just short of the half second; two more make 0.517 s, just past it.
    RunFrames(29);
    EXPECT_EQ(counter.count, 0);
    RunFrames(2);
    EXPECT_EQ(counter.count, 1);
    gun()->Fire();
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), 0) << "an empty magazine stays at 0";
}

TEST_F(WeaponTest, ASwitchedOffLaserHasNoLengthThoughItsSensorSeesTheZombie) {
    StartQuietBattle(WeaponType::Ak47);
    ZombieAhead(EnemyType::Zombie1);
    LineRenderGun* line = gun()->lineGun;
    auto* drawer = line->GetComponent<engine::LineRenderer>();
    EXPECT_TRUE(line->sensor->Scan());
    // Point 0 is the line's start and point 1 its far end, which should lie at the sensor's hit.
    EXPECT_NEAR(glm::distance(drawer->GetPosition(1), line->sensor->info.point), 0.0f, 0.5f)
        << "the laser ends where the sensor sees the zombie";
    line->IsOff = true;
    // The line is redrawn as frames run, so the flag shows only after a step. Both ends then
    // coincide, giving zero length, while the sensor goes on finding the zombie.
    driver.Step(1);
    EXPECT_EQ(drawer->GetPosition(0), drawer->GetPosition(1));
    EXPECT_TRUE(line->sensor->Scan());
}

} // namespace
