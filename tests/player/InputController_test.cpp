// Touches on the battle view: where they aim with and without a zombie in reach, when they are
// ignored, and how a drag moves a Hold gun's aim.
#include <gtest/gtest.h>

#include "core/events/AmmunitionOutEvent.h"
#include "enemies/AIBehaviour.h"
#include "enemies/EnemyBase.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/InputController.h"
#include "support/PoliceWorld.h"

namespace {

// Sends touches through the real input path. A test names a world point, ScreenOf finds the pixel
// above it through the battle camera, and Touch queues a pointer event there and steps a frame.
// The result is read from the officer's aim point and firing flag. SetUpBattle has to come first,
// as camera is null until then.
class InputControllerTest : public PoliceWorld {
protected:
    // Returns void because GoogleTest's ASSERT macros can be used only in functions that return
    // nothing.
    void SetUpBattle(WeaponType weapon) {
        BuildScene();
        // The scene's main camera, held where the battle camera looks from (no camera brain here).
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The camera looks along z and a little down, from height 14 toward height 5, so the
        // points near z 103 that the tests touch lie in front of it.
        camera->transform().SetPosition({8, 14, 62});
        camera->transform().LookAt({8, 5, 100});
        engine::Templates::Instantiate(app::kInputTemplate);
        StartQuietBattle(weapon);
        police()->lastShotTime = -100.0;  // long since the last shot
    }
    // The screen point under which the world point lies.
    glm::vec2 ScreenOf(Vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Touch(engine::PointerPhase phase, Vec3 world) {
        // The event is only queued here; the step lets a frame handle it before the test reads the
        // outcome.
        engine::Input::QueuePointer({3, ScreenOf(world), phase});
        driver.Step(1);
    }
    // Places a zombie at an offset from the officer and stops its behaviour, so that it stays
    // about where the test put it.
    EnemyBase* StillZombie(Vec3 offset) {
        EnemyBase* zombie = SpawnAt(EnemyType::Zombie1, police()->transform().position() + offset);
        zombie->AiBehaviour()->Stop();
        driver.Step(1);
        return zombie;
    }
    Vec3 Aim() const { return police()->aimTarget->position(); }

    engine::Camera* camera = nullptr;
};

constexpr float kSurfaceZ = 103.0f;  // the battle's shooting surface

TEST_F(InputControllerTest, WithNoZombieInReachATouchAimsStraightAheadAtTheTouchedHeightAndFires) {
    SetUpBattle(WeaponType::Ak47);
    StillZombie({0, 0, 40});  // beyond the 28 units of reach
    // The touch is at x 12, but the aim must keep the x of the default point and take only height
    // and depth from the touch.
    const float defaultX = police()->animTargetPositionDefault->position().x;
    Touch(engine::PointerPhase::Down, {12, 9, kSurfaceZ - 0.25f});
    EXPECT_NEAR(Aim().x, defaultX, 1e-3f);
    EXPECT_NEAR(Aim().y, 9.0f, 0.05f);
    EXPECT_NEAR(Aim().z, kSurfaceZ - 0.25f, 0.05f);
    EXPECT_TRUE(police()->IsCanFire);
    // The zombie 40 units away is the only one, and being out of reach it must not become the
    // target.
    EXPECT_EQ(police()->targetAtk, nullptr);
}

TEST_F(InputControllerTest, ATouchTakesTheNearestZombiesPlaceAtTheTouchedHeightAndTurnsTheOfficer) {
    SetUpBattle(WeaponType::Ak47);
    // 3 to the side and 15 ahead is about 15.3 away, well inside the 28 units of reach.
    EnemyBase* zombie = StillZombie({3, 0, 15});
    Touch(engine::PointerPhase::Down, {9, 6, kSurfaceZ - 0.25f});
    const Vec3 at = zombie->transform().position();  // it may have drifted a hair since the touch
    // x and z come from the zombie and only the height from the touch, so the touched x of 9 has
    // no effect.
    EXPECT_NEAR(Aim().x, at.x, 0.05f);
    EXPECT_NEAR(Aim().z, at.z, 0.05f);
    EXPECT_NEAR(Aim().y, 6.0f, 0.05f);
    EXPECT_EQ(police()->targetAtk, zombie);
    // The zombie stands on the positive x side, so turning toward it gives the forward vector a
    // positive x.
    EXPECT_GT(police()->transform().forward().x, 0.05f);
}

TEST_F(InputControllerTest, AZombieBehindTheMuzzleMakesATouchAimAtTheDefaultPointWithoutTurning) {
    SetUpBattle(WeaponType::Ak47);
    // About 2.8 units away, so it is near enough to be picked; its place behind the muzzle is what
    // rules it out.
    StillZombie({2, 0, -2});
    const glm::quat heading = police()->transform().rotation();
    Touch(engine::PointerPhase::Down, {9, 6, kSurfaceZ - 0.25f});
    // Even the touched height of 6 is dropped here, unlike a touch with no zombie in reach, which
    // keeps it.
    EXPECT_NEAR(glm::distance(Aim(), police()->animTargetPositionDefault->position()), 0.0f, 1e-3f);
    // The dot product of two unit quaternions is 1 when they hold the same rotation, so this shows
    // that he did not turn.
    EXPECT_NEAR(glm::dot(police()->transform().rotation(), heading), 1.0f, 1e-5f);
}

TEST_F(InputControllerTest, TouchesAreIgnoredWhileTheOfficerReloads) {
    SetUpBattle(WeaponType::Ak47);
    // Raising the event starts the reload without having to fire the magazine empty.
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(AmmunitionOutEvent());
    const Vec3 before = Aim();
    // The same touch aims and fires in the test without a zombie in reach, so the reload alone
    // makes the difference.
    Touch(engine::PointerPhase::Down, {12, 9, kSurfaceZ - 0.25f});
    EXPECT_FALSE(police()->IsCanFire);
    EXPECT_EQ(Aim(), before);
}

TEST_F(InputControllerTest, AFingerPutDownOnTheViewStopsAHoldGunWhereverItIsLifted) {
    SetUpBattle(WeaponType::Ak47);
    const Vec3 at(12, 9, kSurfaceZ - 0.25f);
    Touch(engine::PointerPhase::Down, at);
    ASSERT_TRUE(police()->IsCanFire);
    // A widget now stands where the finger is (a panel came up, or the finger slid onto a button).
    engine::UISystem::Require();
    // The widget is created after the finger went down, so the press belongs to the view and only
    // the lift happens over UI. If lifts over UI were dropped, the firing flag would stay set and
    // the gun would go on shooting.
    engine::Canvas* canvas = engine::Canvas::Create("Hud");
    engine::RectTransform* cover = engine::RectTransform::Create("Cover", canvas->rectTransform());
    cover->SetStretch();
    cover->gameObject()->AddComponent<engine::Image>();
    // Makes sure that the cover really catches the pointer; otherwise the lift below would be an
    // ordinary one and the test would prove nothing.
    ASSERT_TRUE(engine::UISystem::IsPointerOverUI(ScreenOf(at)));
    Touch(engine::PointerPhase::Up, at);
    EXPECT_FALSE(police()->IsCanFire);
    // Read after the lift, so a single shot in the next 30 frames would show.
    const int left = gun()->GetAmmunitionCurrent();
    RunFrames(30);
    EXPECT_EQ(gun()->GetAmmunitionCurrent(), left) << "the gun stopped with the lift";
}

struct DragCase {
    const char* name;
    WeaponType weapon;
    float rise;        // world units the finger moves up the surface
    bool followsDrag;
};
[[maybe_unused]] void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class InputControllerDrag : public InputControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(InputControllerDrag, OnlyAHoldGunFollowsAVerticalDragBeyondTheThreshold) {
    const DragCase& c = GetParam();
    SetUpBattle(c.weapon);
    gun()->data.FireRate = 10.0f;  // one shot, then the drag alone moves the aim
    const Vec3 start(12, 8, kSurfaceZ - 0.25f);
    Touch(engine::PointerPhase::Down, start);
    RunFrames(2);
    // Read two frames after the press, so for a gun that must not follow, the comparison below
    // shows the effect of the drag alone.
    const float before = police()->bouncingVectorStart.y;
    Touch(engine::PointerPhase::Move, start + Vec3(0, c.rise, 0));
    // A gun that follows takes the finger's height: from 8, a rise of 3 gives 11 and a rise of -4
    // gives 4.
    if (c.followsDrag)
        EXPECT_NEAR(police()->bouncingVectorStart.y, start.y + c.rise, 0.05f);
    else
        EXPECT_FLOAT_EQ(police()->bouncingVectorStart.y, before);
    Touch(engine::PointerPhase::Up, start + Vec3(0, c.rise, 0));
    // Lifting the finger ends the firing in each case, whether or not the gun followed the drag.
    EXPECT_FALSE(police()->IsCanFire);
}

// The first and last cases use the same rise of 3, so only the weapon can explain their different
// results. The -4 shows that a downward drag counts too.
INSTANTIATE_TEST_SUITE_P(Cases, InputControllerDrag,
                         ::testing::Values(DragCase{"HoldGunUp", WeaponType::Ak47, 3.0f, true},
                                           DragCase{"HoldGunDown", WeaponType::Ak47, -4.0f, true},
                                           DragCase{"TapGun", WeaponType::M1911, 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
