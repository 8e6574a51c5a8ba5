#include "enemies/Zombie3_Tank.h"

#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "app/PlayerTemplates.h"
#include "enemies/AIBehaviour.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Templates.h"
#include "player/InputController.h"
#include "player/WeaponBase.h"
#include "support/BattleWorld.h"
#include "support/PoliceWorld.h"

namespace {

class Zombie3_TankTest : public BattleWorld {};

// What a shot from the officer's side meets first, aimed at the chest or the head of a zombie.
int FirstLayerHit(EnemyBase* zombie, float height) {
    const Vec3 target = zombie->transform().position() + Vec3(0, height, 0);
    const Vec3 from = target + Vec3(0, 0, -20); // zombies face the officer, at smaller z
    engine::RaycastHit hit;
    const int mask = static_cast<int>(Layers::Mask(Layers::Enemy) | Layers::Mask(Layers::Enemy3NoDamage));
    if (!engine::Physics::Raycast(from, Vec3(0, 0, 1), hit, 40.0f, mask)) return -1;
    return hit.transform()->gameObject()->layer();
}

TEST_F(Zombie3_TankTest, TheTanksArmourShieldsItsBodyFromTheOfficerAndLeavesHeadAndLegsBare) {
    auto tanks = SpawnTurn(EnemyType::Zombie3, 1);
    RunFrames(2); // past every first frame (the ragdoll switch turns its limbs off then)
    EXPECT_EQ(FirstLayerHit(tanks[0], tanks[0]->centerBody->localPosition().y * 5.2f), Layers::Enemy3NoDamage);
    EXPECT_EQ(FirstLayerHit(tanks[0], 1.3f * 5.2f), Layers::Enemy3NoDamage);
    EXPECT_EQ(FirstLayerHit(tanks[0], 1.62f * 5.2f), Layers::Enemy) << "the head";
    EXPECT_EQ(FirstLayerHit(tanks[0], 0.4f * 5.2f), Layers::Enemy) << "the legs";
    EnemyBase* walker = SpawnAt(EnemyType::Zombie1, tanks[0]->transform().position() + Vec3(6, 0, 0));
    RunFrames(2);
    EXPECT_EQ(FirstLayerHit(walker, 1.05f * 5.2f), Layers::Enemy);
}

} // namespace

namespace {

// The officer's shot as a player gives it: a touch on the shooting surface at the height he wants,
// with the tank the nearest zombie, so that the shot takes the tank's place at that height.
struct TankShotRow {
    const char* name;
    WeaponType gun;
};
void PrintTo(const TankShotRow& row, std::ostream* os) { *os << row.name; }

class TankUnderFire : public PoliceWorld, public ::testing::WithParamInterface<TankShotRow> {
protected:
    static constexpr float kSurfaceZ = 103.0f; // the battle's shooting surface
    void SetUpBattle(WeaponType weapon) {
        BuildScene();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        camera->transform().SetPosition({8, 14, 62}); // where the battle camera looks from
        camera->transform().LookAt({8, 5, 100});
        engine::Templates::Instantiate(app::kInputTemplate);
        controller->input = engine::FindObjectOfType<InputController>(true);  // as the scene's construction finds it
        StartQuietBattle(weapon);
        // No shot of his own: the test fires once the gun has turned to the aim.
        shippedRate = gun()->data.FireRate;
        gun()->data.FireRate = 1000.0f;
        police()->lastShotTime = engine::Time::time();
    }
    void Touch(engine::PointerPhase phase, Vec3 world) {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::QueuePointer({3, {s.x, s.y}, phase});
        driver.Step(1);
    }
    float shippedRate = 0.0f;
};

TEST_P(TankUnderFire, EveryGunHurtsItInTheHeadOrTheLegsAndMakesItShieldWhenShotInTheBody) {
    SetUpBattle(GetParam().gun);
    struct Part {
        const char* name;
        float height; // on the shooting surface
        bool hurts;
    };
    const Vec3 officer = police()->transform().position();
    for (float ahead : {10.0f, 18.0f, 26.0f}) {
        for (const Part& part : {Part{"head", 8.4f, true}, Part{"legs", 2.0f, true}, Part{"body", 5.0f, false}}) {
            EnemyBase* tank = SpawnAt(EnemyType::Zombie3, officer + Vec3(0, 0, ahead));
            tank->AiBehaviour()->Stop();
            gun()->Reload(); // a full magazine for every shot: the small ones would run dry
            driver.Step(2);
            Touch(engine::PointerPhase::Down, {tank->transform().position().x, part.height, kSurfaceZ - 0.25f});
            RunFrames(40); // the gun turns to the aim
            gun()->Fire();
            Touch(engine::PointerPhase::Up, {tank->transform().position().x, part.height, kSurfaceZ - 0.25f});
            const bool hurt = tank->Hp < tank->data.HP;
            EXPECT_EQ(hurt, part.hurts) << part.name << " " << ahead << " units ahead";
            if (!part.hurts) {
                EXPECT_EQ(tank->AiBehaviour()->GetCurrentState(), AiState::Defense) << ahead << " units ahead";
            }
            tank->transform().SetPosition(officer + Vec3(80, 0, ahead)); // out of the way and of reach
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guns, TankUnderFire,
    ::testing::Values(TankShotRow{"M1911", WeaponType::M1911}, TankShotRow{"Baretta9", WeaponType::Baretta9},
                      TankShotRow{"Magnum357", WeaponType::Magnum357}, TankShotRow{"Mp5", WeaponType::Mp5},
                      TankShotRow{"Uzi", WeaponType::Uzi}, TankShotRow{"Ak47", WeaponType::Ak47},
                      TankShotRow{"M4a1", WeaponType::M4a1}, TankShotRow{"ScarL", WeaponType::ScarL},
                      TankShotRow{"Remington870", WeaponType::Remington870}, TankShotRow{"AA12", WeaponType::AA12}),
    [](const ::testing::TestParamInfo<TankShotRow>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A player who holds a Hold gun's finger still at the height of a tank's bare head while a zombie
// nearer to him falls: the officer turns to the tank by himself and must keep the height the finger
// holds, or every later shot lands on the armour (the default re-target height is its top edge).
// (The AA12 is left out: at its slow rate the recoil sinks below the head between shots, touch or
// no touch.)
class TankBehindAKill : public TankUnderFire {};

TEST_P(TankBehindAKill, AFingerHeldAtItsHeadThroughTheRetargetHurtsItAndNeverHitsTheArmour) {
    SetUpBattle(GetParam().gun);
    gun()->data.FireRate = shippedRate;
    const Vec3 officer = police()->transform().position();
    EnemyBase* walker = SpawnAt(EnemyType::Zombie1, officer + Vec3(5, 0, 12));  // nearer, off the line to the tank
    EnemyBase* tank = SpawnAt(EnemyType::Zombie3, officer + Vec3(0, 0, 20));
    walker->AiBehaviour()->Stop();
    tank->AiBehaviour()->Stop();
    driver.Step(2);
    const Vec3 finger{officer.x + 5, 8.4f, kSurfaceZ - 0.25f};  // the tank's head height on the shooting surface
    Touch(engine::PointerPhase::Down, finger);
    ASSERT_EQ(police()->targetAtk, walker) << "the touch aims at the nearest zombie";
    walker->TakeDamage(walker->Hp);
    RunFrames(2);
    ASSERT_EQ(police()->targetAtk, tank) << "the kill turns the officer to the tank";
    const int before = tank->Hp;
    int shielding = 0;
    for (int frame = 0; frame < 90; ++frame) {  // the finger stays where it is, the gun fires on
        RunFrames(1);
        // A tank the gun has killed meanwhile has no behaviour left, and shields nothing.
        if (tank->AiBehaviour() && tank->AiBehaviour()->GetCurrentState() == AiState::Defense) ++shielding;
    }
    EXPECT_LT(tank->Hp, before);
    EXPECT_EQ(shielding, 0) << "frames the tank stood shielded: shots hit its armour";
    Touch(engine::PointerPhase::Up, finger);
}

INSTANTIATE_TEST_SUITE_P(HoldGuns, TankBehindAKill,
                         ::testing::Values(TankShotRow{"Mp5", WeaponType::Mp5}, TankShotRow{"Ak47", WeaponType::Ak47},
                                           TankShotRow{"ScarL", WeaponType::ScarL}),
                         [](const ::testing::TestParamInfo<TankShotRow>& info) { return std::string(info.param.name); });

} // namespace
