// The officer's firing rhythm, recoil, reload, kick, swap, re-targeting and health, played on the
// game's own officer template in a headless battle at 60 frames per second.
#include <cmath>

#include <gtest/gtest.h>

#include "core/events/AmmunitionOutEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/SwapGunEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "player/JoystickController.h"
#include "player/LineRenderGun.h"
#include "engine/time/Time.h"
#include "player/Weapon.h"
#include "support/PoliceWorld.h"

namespace {
using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

// One frame at 60 frames per second. Conditions here are checked once per frame, so a moment can
// be noticed up to this much late; upper time bounds add it, with 1e-6 more for rounding.
constexpr double kFrame = 1.0 / 60.0;

// The bus delegate is bound to this object's address, so the counter has to outlive its
// registration; the fixture below owns it and takes it off the bus.
struct AmmoOutCounter {
    void On(const AmmunitionOutEvent&) { ++count; }
    int count = 0;
};

class PoliceTest : public PoliceWorld {
protected:
    // The body runs before ammoOut is destroyed, so the bus never keeps a pointer to a dead
    // counter, even when an ASSERT left the test early. It also runs for tests that never
    // registered the counter.
    ~PoliceTest() override { EventManager::Instance().RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&AmmoOutCounter::On>(&ammoOut)); }
    // Call this before the first event that should count: the counter does not see what was raised
    // earlier.
    void CountAmmunitionOut() {
        EventManager::Instance().AddListener(EventDelegate<AmmunitionOutEvent>::Of<&AmmoOutCounter::On>(&ammoOut));
    }
    // Gives the tests the writable ammunitionCurrent, so they can empty a magazine without firing
    // it. The cast yields null for a gun that is not a Weapon, and callers use the result
    // unchecked.
    Weapon* weapon() const { return dynamic_cast<Weapon*>(gun()); }
    float AimY() const { return police()->aimTarget->position().y; }

    AmmoOutCounter ammoOut;
};

// Two touches are played: one on a ready gun, one about 0.2 s later, inside the 0.5 s rate. The
// second must neither fire at once nor be lost.
TEST_F(PoliceTest, TapGunFiresOncePerTouchAndAnEarlyTouchStaysArmedUntilTheRateHasPassed) {
    StartQuietBattle(WeaponType::M1911);
    gun()->data.FireRate = 0.5f;
    const int full = gun()->GetAmmunitionCurrent();

    police()->SetCanFire();
    driver.Step(1);
    ASSERT_EQ(gun()->GetAmmunitionCurrent(), full - 1);
    EXPECT_FALSE(police()->IsCanFire) << "a Tap gun fires one shot per touch";
    const double first = police()->lastShotTime;

    // Twelve or so frames bring the clock to 0.2 s, far enough from 0.5 s that the touch is
    // clearly early; 60 frames is only a stop for a clock that fails to advance.
    RunUntil([&] { return engine::Time::time() >= first + 0.2; }, 60);
    police()->SetCanFire();
    driver.Step(1);
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), full - 1);
    EXPECT_TRUE(police()->IsCanFire) << "the early touch waits, armed";

    ASSERT_TRUE(RunUntil([&] { return gun()->GetAmmunitionCurrent() == full - 2; }, 60));
    // At 0.5 s, 30 frames only reach the rate, so the shot falls on frame 31: a gap of about 0.517
    // s, above 0.5 and within one frame of it.
    const double gap = police()->lastShotTime - first;
    EXPECT_GT(gap, 0.5);
    EXPECT_LE(gap, 0.5 + kFrame + 1e-6);
}

// The finger goes down once and is never lifted, so all ten shots have to come from that single
// touch.
TEST_F(PoliceTest, HoldGunFiresInTheFirstFrameStrictlyPastItsRateUntilTheMagazineIsEmpty) {
    StartQuietBattle(WeaponType::Ak47);
    gun()->data.FireRate = 0.11f;  // 6.6 frames: every shot waits 7
    // The new size counts only once Reload refills the magazine from data; without that call the
    // loop would run on the rounds loaded before.
    gun()->data.AmmunitionCount = 10;
    gun()->Reload();

    police()->SetCanFire();
    std::vector<std::int64_t> shotFrames;
    int last = gun()->GetAmmunitionCurrent();
    // Ten shots need nine gaps of 7 frames, 63 in all, so 200 frames is ample and a gun that stops
    // firing fails the size check instead of looping forever.
    for (int i = 0; i < 200 && gun()->GetAmmunitionCurrent() > 0; ++i) {
        driver.Step(1);
        // A shot is seen as a change in the round count. Two rounds spent in one frame would be
        // recorded once, and the list would then fall short of ten.
        if (gun()->GetAmmunitionCurrent() != last) shotFrames.push_back(engine::Time::frameCount());
        last = gun()->GetAmmunitionCurrent();
    }
    ASSERT_EQ(shotFrames.size(), 10u);
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 7) << "shot " << i;
    // Checked right after the last shot, before the reload that clears the flag has begun: that
    // comes half a second later.
    EXPECT_TRUE(police()->IsCanFire) << "a held Hold gun never stops before the magazine is empty";
}

// Whole numbers of frames: "strictly more than FireRate" must not pass on the frame that only
// reaches it, however the rate's float and the clock's sum round.
struct RateCase {
    const char* name;
    WeaponType weapon;
    // For example, 0.1 s is 6 frames; frame 6 only equals the rate, so the shot comes on frame 7.
    int framesBetweenShots;  // FireRate x 60 + 1
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the struct's raw bytes.
[[maybe_unused]] void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class PoliceFireRate : public PoliceTest, public ::testing::WithParamInterface<RateCase> {};

// Tap and Hold guns share this one loop, because a new touch every frame keeps either kind armed.
TEST_P(PoliceFireRate, AGunWhoseRateIsAWholeNumberOfFramesWaitsOneFrameMore) {
    const RateCase& c = GetParam();
    StartQuietBattle(c.weapon);
    // Six rounds for four measured shots: the magazine cannot run dry, so no reload stretches a
    // gap.
    gun()->data.AmmunitionCount = 6;
    gun()->Reload();
    std::vector<std::int64_t> shotFrames;
    int last = gun()->GetAmmunitionCurrent();
    // The slowest gun listed needs three gaps of 55 frames, 165 in all, well inside the limit.
    for (int i = 0; i < 400 && shotFrames.size() < 4; ++i) {
        police()->SetCanFire();  // a Tap gun is touched again every frame
        driver.Step(1);
        if (gun()->GetAmmunitionCurrent() != last) shotFrames.push_back(engine::Time::frameCount());
        last = gun()->GetAmmunitionCurrent();
    }
    ASSERT_EQ(shotFrames.size(), 4u);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.framesBetweenShots) << "shot " << i;
}

// These numbers are tied to the rates in the game's weapon data, which the test leaves untouched:
// 22 stands for 21 frames or 0.35 s, 55 for 54 frames or 0.9 s. A changed rate needs its row
// changed too. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ShippedGuns, PoliceFireRate,
                         ::testing::Values(RateCase{"Mp5", WeaponType::Mp5, 7}, RateCase{"ScarL", WeaponType::ScarL, 10},
                                           RateCase{"M1911", WeaponType::M1911, 22},
                                           RateCase{"AA12", WeaponType::AA12, 22},
                                           RateCase{"Magnum357", WeaponType::Magnum357, 37},
                                           RateCase{"Remington870", WeaponType::Remington870, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliceTest, RecoilRisesOnceThenSinksFasterWhileHeldThanAfterTheTouchAndStopsAtTheFirstShotHeight) {
    StartQuietBattle(WeaponType::Ak47);
    // A slow rate keeps a second shot from raising the aim again: sinking 0.5 at 4 units per
    // second takes only 0.125 s.
    gun()->data.FireRate = 0.9f;
    // Equal bounds leave the random kick one possible value, so the rise can be compared exactly.
    gun()->data.VibrationMin = gun()->data.VibrationMax = 2.5f;  // a rise of 0.5
    const float y0 = AimY();

    police()->SetCanFire();
    driver.Step(1);  // the shot
    EXPECT_FALSE(police()->isBouncing);
    driver.Step(1);  // 0.01 s later the aim point is raised
    ASSERT_TRUE(police()->isBouncing);
    EXPECT_NEAR(police()->bouncingVectorStart.y, y0 + 0.5f, 1e-4f);

    // The height is taken from the recoil's own vector and compared with the aim point one frame
    // later, which shows that the aim point follows that vector.
    float before = police()->bouncingVector.y;
    driver.Step(1);
    EXPECT_NEAR(before - AimY(), 6.0f / 60.0f, 1e-4f) << "finger held: 6 units per second";

    police()->SetFingerUp();
    before = AimY();
    driver.Step(1);
    EXPECT_NEAR(before - AimY(), 4.0f / 60.0f, 1e-4f) << "finger lifted: 4 units per second";

    // The sink ends in the first frame that reaches or passes the starting height, so the aim may
    // finish below y0, but by less than one frame's step of 4/60, about 0.067.
    ASSERT_TRUE(RunUntil([&] { return !police()->isBouncing; }, 120));
    EXPECT_LE(AimY(), y0 + 1e-4f);
    EXPECT_GT(AimY(), y0 - 4.0f / 60.0f - 1e-4f);
    const float settled = AimY();
    RunFrames(10);
    EXPECT_FLOAT_EQ(AimY(), settled) << "the aim point stays where the recoil settled";
}

TEST_F(PoliceTest, TheLastRoundStartsTheReloadHalfASecondLaterAndTheClipEventEndsIt) {
    StartQuietBattle(WeaponType::Ak47);
    CountAmmunitionOut();
    // With one round left, a single shot empties the magazine and starts the whole sequence.
    weapon()->ammunitionCurrent = 1;

    police()->SetCanFire();
    driver.Step(1);
    ASSERT_EQ(gun()->GetAmmunitionCurrent(), 0);
    const double shot = police()->lastShotTime;
    // The flag is polled after each frame, so the measured delay may exceed 0.5 s by up to one
    // frame.
    ASSERT_TRUE(RunSeconds(1.0f, [&] { return police()->isReload; }));
    EXPECT_GE(engine::Time::time() - shot, 0.5 - 1e-6);
    EXPECT_LE(engine::Time::time() - shot, 0.5 + kFrame + 1e-6);
    EXPECT_EQ(ammoOut.count, 1);
    EXPECT_FALSE(police()->IsCanFire) << "shooting after a reload needs a new touch";

    const double started = engine::Time::time();
    ASSERT_TRUE(RunSeconds(4.0f, [&] { return !police()->isReload; }));
    const double reload = engine::Time::time() - started;
    // The animation clip sets the reload's length, so the bounds are wide; they only rule out an
    // instant reload or one that hangs.
    EXPECT_GT(reload, 1.5);
    EXPECT_LT(reload, 2.6);
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), gun()->GetAmmunitionTotal());
    // Still one: standing empty through the reload raised no second notice.
    EXPECT_EQ(ammoOut.count, 1);
}

// Emptying the magazine and raising the event by hand skips the shot and the half-second delay;
// the reload flag is set within the Raise call, with no frame in between.
TEST_F(PoliceTest, SwapClearsAPendingReloadAndGivesTheNewGunAFullMagazine) {
    StartQuietBattle(WeaponType::Ak47);
    weapon()->ammunitionCurrent = 0;
    EventManager::Instance().Raise(AmmunitionOutEvent());
    ASSERT_TRUE(police()->isReload);

    EventManager::Instance().Raise(SwapGunEvent(WeaponType::Mp5));
    ASSERT_TRUE(police()->isSwap);
    ASSERT_TRUE(RunSeconds(3.0f, [&] { return !police()->isSwap; }));
    EXPECT_FALSE(police()->isReload);
    EXPECT_EQ(police()->EquippedWeaponType(), WeaponType::Mp5);
    // The expected count comes from the manager's table for the new gun, so rounds carried over
    // from the emptied one would show.
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), manager->GetWeaponData(WeaponType::Mp5).AmmunitionCount);
    // The animator must now belong to a visible model, while the model of the old gun is switched
    // off; players is indexed by weapon type.
    EXPECT_TRUE(police()->animator->gameObject()->activeInHierarchy());
    EXPECT_FALSE(police()->players[EnumValue(WeaponType::Ak47)]->gameObject()->activeSelf());
}

TEST_F(PoliceTest, AKickEndsByItsClipAndKnocksDownTheZombieInFrontWhileASwapDuringItIsIgnored) {
    StartQuietBattle(WeaponType::Ak47);
    const Vec3 officer = police()->transform().position();
    EnemyBase* zombie = SpawnAt(EnemyType::Zombie1, officer + Vec3(0, 0, 5));
    driver.Step(1);

    police()->AnimationKick();
    ASSERT_TRUE(police()->isKick);
    // The swap is dropped, not stored for later: gunSwap stays None, and the old gun is still in
    // hand once the kick is over.
    EventManager::Instance().Raise(SwapGunEvent(WeaponType::Mp5));
    EXPECT_FALSE(police()->isSwap);
    EXPECT_EQ(police()->gunSwap, WeaponType::None);

    ASSERT_TRUE(RunSeconds(1.5f, [&] { return !police()->isKick; }));
    EXPECT_EQ(police()->EquippedWeaponType(), WeaponType::Ak47);
    ASSERT_NE(zombie->AiBehaviour(), nullptr);
    EXPECT_EQ(zombie->AiBehaviour()->GetCurrentState(), AiState::Fall);
}

TEST_F(PoliceTest, AKickDuringAReloadEndsAndSoDoesTheReload) {
    StartQuietBattle(WeaponType::Ak47);
    weapon()->ammunitionCurrent = 0;
    EventManager::Instance().Raise(AmmunitionOutEvent());
    // Puts the kick in the middle of the reload, which takes more than 1.5 s. If the kick cut the
    // reload off without ending it, isReload would stay set and the wait below would time out.
    RunSeconds(0.3f);
    police()->AnimationKick();
    ASSERT_TRUE(police()->isKick) << "a reload does not block a kick";
    ASSERT_TRUE(RunSeconds(4.0f, [&] { return !police()->isKick && !police()->isReload; }));
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), gun()->GetAmmunitionTotal());
}

TEST_F(PoliceTest, AHoldGunsFingerLiftedDuringASwapKeepsTheNewGunFiringUntilTheNextTouchEnds) {
    StartQuietBattle(WeaponType::Ak47);
    police()->SetCanFire();
    RunFrames(10);
    EventManager::Instance().Raise(SwapGunEvent(WeaponType::Mp5));
    // The lift arrives while isSwap is set, so it does not clear IsCanFire, and the armed state
    // passes to the new gun.
    police()->SetFingerUp();
    EXPECT_TRUE(police()->IsCanFire) << "a lifted finger does nothing while swapping";
    ASSERT_TRUE(RunSeconds(3.0f, [&] { return !police()->isSwap; }));
    ASSERT_EQ(police()->EquippedWeaponType(), WeaponType::Mp5);
    const int full = gun()->GetAmmunitionCurrent();
    RunSeconds(0.5f);
    // Half a second is 30 frames; at 7 frames a shot that allows at least four rounds, so asking
    // for three leaves room.
    EXPECT_LT(gun()->GetAmmunitionCurrent(), full - 2) << "the new gun fires on its own";
    police()->SetFingerUp();
    const int left = gun()->GetAmmunitionCurrent();
    RunSeconds(0.5f);
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), left);
}

struct RetargetCase {
    const char* name;
    SceneViewType view;
    float ahead;  // z of the remaining zombie from the officer; 0 for none
    // Nothing: the event is ignored and the old target kept. NoTarget: the target is cleared, the
    // aim left alone. StraightAhead: a new target, but the default aim point and no turn. AimAtIt:
    // a new target with both aim and body turned to it.
    enum { Nothing, NoTarget, StraightAhead, AimAtIt } expect;
};
[[maybe_unused]] void PrintTo(const RetargetCase& c, std::ostream* os) { *os << c.name; }

class PoliceRetarget : public PoliceTest, public ::testing::WithParamInterface<RetargetCase> {};

TEST_P(PoliceRetarget, AfterAKillTheOfficerPicksTheNearestZombieInReach) {
    const RetargetCase& c = GetParam();
    StartQuietBattle(WeaponType::Ak47);
    const Vec3 officer = police()->transform().position();
    EnemyBase* old = SpawnAt(EnemyType::Zombie1, officer + Vec3(0, 0, 15));
    // Standing 4 units to the right, the second zombie makes a turn toward it visible as a
    // positive x in the officer's heading.
    EnemyBase* other = c.ahead > 0 ? SpawnAt(EnemyType::Zombie1, officer + Vec3(4, 0, c.ahead)) : nullptr;
    driver.Step(1);
    // Puts the officer in mid-fight by hand, so each case can tell whether the event changed these
    // fields or left them alone.
    police()->targetAtk = old;
    police()->isFirstFire = true;
    const Vec3 aimBefore = police()->aimTarget->position();
    const glm::quat heading = police()->transform().rotation();
    // Switched off instead of killed, so the only EnemyDieEvent is the one raised below, with the
    // view this case needs.
    old->gameObject()->SetActive(false);
    SceneViewManager::Instance()->sceneView = c.view;

    EventManager::Instance().Raise(EnemyDieEvent(c.view));
    driver.Step(1);

    const Vec3 aim = police()->aimTarget->position();
    switch (c.expect) {
    case RetargetCase::Nothing:
        EXPECT_EQ(police()->targetAtk, old);
        EXPECT_TRUE(police()->isFirstFire);
        break;
    case RetargetCase::NoTarget:
        EXPECT_EQ(police()->targetAtk, nullptr);
        EXPECT_FALSE(police()->IsChangeTarget);
        EXPECT_NEAR(glm::distance(aim, aimBefore), 0.0f, 1e-4f) << "the aim point stays where it was";
        break;
    case RetargetCase::StraightAhead:
        EXPECT_EQ(police()->targetAtk, other);
        EXPECT_TRUE(police()->IsChangeTarget);
        EXPECT_NEAR(glm::distance(aim, police()->animTargetPositionDefault->position()), 0.0f, 1e-4f);
        // The dot product of two unit quaternions is 1 when they hold the same rotation.
        EXPECT_NEAR(glm::dot(police()->transform().rotation(), heading), 1.0f, 1e-5f) << "no turn";
        break;
    case RetargetCase::AimAtIt: {
        EXPECT_EQ(police()->targetAtk, other);
        EXPECT_TRUE(police()->IsChangeTarget);
        EXPECT_NEAR(glm::distance(aim, other->transform().position() + Vec3(0, 7, 0)), 0.0f, 0.3f);
        const Vec3 facing = police()->transform().forward();
        // Facing the zombie fully would give x = 4 / 18.4, about 0.22; 0.05 also accepts a turn
        // that is only partly done.
        EXPECT_GT(facing.x, 0.05f) << "turned toward the zombie on his right";
        // The aim point is 7 units above the zombie's position, yet the body must turn about the
        // vertical axis only and not lean back.
        EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
        EXPECT_FALSE(police()->isFirstFire);
        break;
    }
    }
}

// With the sideways 4 units, the distances are about 40.2, 5.7 and 18.4 for z of 40, 4 and 18. The
// last row repeats the reachable position in the testing room, where only the view differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoliceRetarget,
    ::testing::Values(RetargetCase{"NoneInReach", SceneViewType::GamePlay, 40.0f, RetargetCase::NoTarget},
                      RetargetCase{"NoneLeft", SceneViewType::GamePlay, 0.0f, RetargetCase::NoTarget},
                      RetargetCase{"TooClose", SceneViewType::GamePlay, 4.0f, RetargetCase::StraightAhead},
                      RetargetCase{"InReach", SceneViewType::GamePlay, 18.0f, RetargetCase::AimAtIt},
                      RetargetCase{"TestingRoom", SceneViewType::RoomTesting, 18.0f, RetargetCase::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// Hits are applied in order from 100 HP; a negative one heals. events holds the unclamped sums,
// while hp is the clamped value left at the end.
struct HealthCase {
    const char* name;
    std::vector<int> hits;
    std::vector<int> events;  // PlayerHp of every PlayerTakeDamageEvent
    int deaths;
    int hp;
};
[[maybe_unused]] void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class PoliceHealth : public PoliceTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(PoliceHealth, HitsRaiseTheHealthLeftAndTheDeathOnce) {
    const HealthCase& c = GetParam();
    StartQuietBattle(WeaponType::Ak47);
    ASSERT_EQ(police()->Hp, 100) << "the content's officer has 100 HP";
    Recorder recorder;
    Listen(recorder);
    for (int damage : c.hits) police()->TakeDamage(damage);
    EXPECT_EQ(recorder.damage, c.events);
    EXPECT_EQ(recorder.deaths, c.deaths);
    EXPECT_EQ(police()->Hp, c.hp);
    EXPECT_EQ(police()->CheckPlayerIsDie(), c.deaths > 0);
}

// Overkill: 100 - 150 gives an event of -50 while Hp stops at 0. Healing: 100 - 30 = 70, then 70 +
// 50 = 120 in the event while Hp stops at 100. After a death further hits add neither an event nor
// a second death.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoliceHealth,
    ::testing::Values(HealthCase{"ExactlyZero", {60, 40}, {40, 0}, 1, 0},
                      HealthCase{"Overkill", {150}, {-50}, 1, 0},
                      HealthCase{"HitsAfterDeathRaiseNothing", {100, 10, 30}, {0}, 1, 0},
                      HealthCase{"HealingStopsAtFullButTheEventCarriesTheSum", {30, -50}, {70, 120}, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoliceTest, DeathSwitchesTheLaserOffAndStopsTheOfficersPendingRoutines) {
    StartQuietBattle(WeaponType::Ak47);
    police()->AnimationKick();
    police()->AnimationEndedKick();  // the kick's end waits 0.1 s in a routine
    // No frame has run since the kick's end was called, so its 0.1 s routine is still waiting when
    // death strikes.
    police()->TakeDamage(1000);
    EXPECT_TRUE(gun()->lineGun->IsOff);
    EXPECT_FALSE(police()->targetGun->gameObject()->activeSelf());
    // Ten times the routine's wait: had it survived, isKick would be false by now. The laser is
    // checked again to show that nothing switched it back on meanwhile.
    RunSeconds(1.0f);
    EXPECT_TRUE(police()->isKick) << "the kick's end routine was stopped with the death";
    EXPECT_TRUE(gun()->lineGun->IsOff);
}

TEST_F(PoliceTest, ADeadOfficerStopsWhereHeFallsThoughTheKeyThatWalkedHimIsStillHeld) {
    StartQuietBattle(WeaponType::Ak47);
    engine::Input::QueueKey("A", true);
    RunFrames(5);
    // Without proof that he was walking, the unchanged position below would say nothing.
    ASSERT_TRUE(police()->joystickController->CheckIsMoving());
    police()->TakeDamage(1000);
    // Read before another frame runs, so even one frame of walking after the death would show.
    const Vec3 fell = police()->transform().position();
    RunSeconds(2.0f);
    // The release is queued like the press and needs a frame to be taken in.
    engine::Input::QueueKey("A", false);
    driver.Step(1);
    EXPECT_FALSE(police()->joystickController->CheckIsMoving());
    EXPECT_NEAR(glm::distance(police()->transform().position(), fell), 0.0f, 1e-4f);
}

TEST_F(PoliceTest, NoReloadStartsOnADeadOfficer) {
    StartQuietBattle(WeaponType::Ak47);
    police()->TakeDamage(1000);
    EventManager::Instance().Raise(AmmunitionOutEvent());
    EXPECT_FALSE(police()->isReload);
}

// One scene goes through both views, so the battle's set-up has to replace the scale that the
// testing room gave him.
TEST_F(PoliceTest, TheOfficerStandsAtScaleFiveInBattleAndSixAndAHalfInTheTestingRoom) {
    BuildScene();
    EXPECT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
    EXPECT_FLOAT_EQ(police()->transform().localScale().x, 6.5f);
    StartQuietBattle(WeaponType::Ak47);
    EXPECT_FLOAT_EQ(police()->transform().localScale().x, 5.0f);
    EXPECT_EQ(police()->Hp, 100);
    EXPECT_FALSE(gun()->lineGun->IsOff) << "set-up switches the laser on";
}

} // namespace
