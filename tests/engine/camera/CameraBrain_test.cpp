/*
 * Runs the camera brain frame by frame and checks where it puts the main camera and which extra
 * cameras it draws as insets. Tests change priorities, targets, offsets or confiners on virtual
 * cameras, step the driver so the brain can act, and then read the main camera's position. Most
 * expected positions are exact sums of target and offset, clamped to a box where one is set. The
 * inset test instead asks the brain for its views directly, without stepping.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/EngineFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using engine::Camera;
using engine::VirtualCamera;

namespace {

class CameraBrainTest : public EngineTest {
protected:
    // The brain and a tagged main camera are in place before each test body, so the cameras a test
    // makes later are virtual ones or insets.
    CameraBrainTest() {
        brain = engine.AddSystem<engine::CameraBrain>();
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        o->SetTag(Camera::kMainCameraTag);
        main = o->AddComponent<Camera>();
    }

    // The position matters only while no follow target is set; a following camera is moved to its
    // target plus offset.
    VirtualCamera* MakeVirtual(const char* name, int priority, glm::vec3 position) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(position);
        VirtualCamera* v = o->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    glm::vec3 MainPosition() const { return main->transform().position(); }

    engine::CameraBrain* brain = nullptr;
    Camera* main = nullptr;
};

} // namespace

TEST_F(CameraBrainTest, TheHighestPriorityActiveVirtualCameraDrivesTheMainCamera) {
    VirtualCamera* room = MakeVirtual("Room", 11, {0, 5, 0});
    VirtualCamera* battle = MakeVirtual("Battle", 10, {8, 20, 60});
    room->transform().SetEulerAngles({10, 0, 0});
    room->SetFieldOfView(40.0f);
    driver.Step(1);
    EXPECT_EQ(brain->liveCamera(), room);
    EXPECT_EQ(MainPosition(), glm::vec3(0, 5, 0));
    EXPECT_NEAR(main->transform().eulerAngles().x, 10.0f, 1e-3);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 40.0f);

    // Battle set-up: the room drops to 10 and is hidden, the battle rises to 11.
    room->SetPriority(10);
    battle->SetPriority(11);
    room->gameObject()->SetActive(false);
    driver.Step(1);
    EXPECT_EQ(brain->liveCamera(), battle);
    EXPECT_EQ(MainPosition(), glm::vec3(8, 20, 60));

    // Equal priorities: the one enabled last is live.
    room->SetPriority(11);
    room->gameObject()->SetActive(true);
    driver.Step(1);
    EXPECT_EQ(brain->liveCamera(), room);

    // Nothing active: the main camera stays where it was.
    room->gameObject()->SetActive(false);
    // The two cameras leave in different ways, one by its object and one by its component; both
    // must count as inactive.
    battle->SetEnabled(false);
    driver.Step(1);
    EXPECT_EQ(brain->liveCamera(), nullptr);
    // This is the room's position, the last one the brain applied.
    EXPECT_EQ(MainPosition(), glm::vec3(0, 5, 0));
}

TEST_F(CameraBrainTest, AFollowingCameraKeepsItsOffsetFromTheTargetInsideItsConfiningBox) {
    engine::GameObject* officer = engine::GameObject::Create("Officer");
    officer->transform().SetPosition({8, 0, 80});
    VirtualCamera* v = MakeVirtual("Battle", 11, {0, 0, 0});
    v->SetFollow(&officer->transform());
    v->SetFollowOffset({0, 12, -20});
    driver.Step(1);
    // Target (8, 0, 80) plus offset (0, 12, -20) gives (8, 12, 60).
    EXPECT_EQ(MainPosition(), glm::vec3(8, 12, 60));
    EXPECT_EQ(v->transform().position(), glm::vec3(8, 12, 60)) << "the virtual camera shows where it is";

    // The follow offset is read every frame: a shake moves it and puts it back.
    v->SetFollowOffset({0.5f, 12.3f, 8});
    driver.Step(1);
    EXPECT_EQ(MainPosition(), glm::vec3(8.5f, 12.3f, 88));
    v->SetFollowOffset({0, 12, -20});

    // Confined to the map's box, whatever the target does.
    v->SetConfiner(engine::Bounds::FromMinMax({0, 0, 50}, {16, 30, 140}));
    struct Case {
        glm::vec3 officer, expected;
    };
    // The box clamps the camera's position, not the target's, each axis on its own. An officer at
    // (-5, 0, 60) asks for (-5, 12, 40) and gets (0, 12, 50); one at (8, 25, 170) asks for (8, 37,
    // 150) and gets (8, 30, 140).
    for (const Case& c : {Case{{8, 0, 80}, {8, 12, 60}}, Case{{30, 0, 80}, {16, 12, 60}}, Case{{-5, 0, 60}, {0, 12, 50}},
                          Case{{8, 25, 170}, {8, 30, 140}}}) {
        officer->transform().SetPosition(c.officer);
        driver.Step(1);
        EXPECT_EQ(MainPosition(), c.expected) << c.officer.x << "," << c.officer.y << "," << c.officer.z;
    }
    v->ClearConfiner();
    // The same officer position gave x = 16 while confined; without the box the full 30 comes
    // through.
    officer->transform().SetPosition({30, 0, 80});
    driver.Step(1);
    EXPECT_EQ(MainPosition(), glm::vec3(30, 12, 60));

    // A destroyed target: the camera stays at its last place.
    engine::Destroy(officer);
    driver.Step(2);
    // The camera must report no target once the object is gone, not keep a pointer to it.
    EXPECT_EQ(v->follow(), nullptr);
    EXPECT_EQ(MainPosition(), glm::vec3(30, 12, 60));
}

TEST_F(CameraBrainTest, ABlendEasesTheMainCameraFromTheOldViewToTheNew) {
    VirtualCamera* a = MakeVirtual("A", 11, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 10, {10, 0, 0});
    brain->SetBlendTime(1.0f);
    driver.Step(1);
    ASSERT_EQ(MainPosition(), glm::vec3(0, 0, 0)) << "the first live camera is cut to";
    b->SetPriority(12);
    // Thirty steps are half of the one-second blend. An eased curve is also at its middle there,
    // so x is near 5 of 10.
    driver.Step(30);
    EXPECT_TRUE(brain->blending());
    EXPECT_NEAR(MainPosition().x, 5.0f, 0.2f) << "half way at half time (eased in and out)";
    // This makes 61 steps, one more than the blend needs, so the end position can be compared
    // exactly.
    driver.Step(31);
    EXPECT_FALSE(brain->blending());
    EXPECT_EQ(MainPosition(), glm::vec3(10, 0, 0));
    (void)a;
}

TEST_F(CameraBrainTest, AColliderConfinesTheViewWhereverItsObjectIsPlaced) {
    engine::GameObject* map = engine::GameObject::Create("Map");
    auto* box = map->AddComponent<engine::BoxCollider>(glm::vec3(16, 30, 90));
    map->transform().SetPosition({8, 15, 95}); // x 0..16, y 0..30, z 50..140
    engine::GameObject* officer = engine::GameObject::Create("Officer");
    officer->transform().SetPosition({30, 0, 80});
    VirtualCamera* v = MakeVirtual("Battle", 11, {0, 0, 0});
    v->SetFollow(&officer->transform());
    v->SetFollowOffset({0, 12, -40});
    v->SetConfiner(box);
    driver.Step(2);
    // The camera asks for (30, 12, 40); the box cuts x to 16 and z to 50.
    EXPECT_EQ(MainPosition(), glm::vec3(16, 12, 50));

    map->transform().SetPosition({28, 15, 95}); // the map placed elsewhere: x 20..36
    driver.Step(2);
    // Now 30 lies within x 20..36 and stays, while z is still held at 50. The box must therefore
    // be read anew after its object moves.
    EXPECT_EQ(MainPosition(), glm::vec3(30, 12, 50));

    map->SetActive(false); // out of the physics world: nothing confines
    driver.Step(1);
    EXPECT_EQ(MainPosition(), glm::vec3(30, 12, 40));
}

TEST_F(CameraBrainTest, OtherEnabledCamerasAreInsetsDrawnInDepthOrderInTheirOwnRects) {
    engine::Screen::SetSize(1000, 500);
    auto inset = [](const char* name, float depth, glm::vec4 rect) {
        engine::GameObject* o = engine::GameObject::Create(name);
        Camera* c = o->AddComponent<Camera>();
        c->SetDepth(depth);
        c->SetRect(rect);
        return c;
    };
    // Created in depth order 5, 1, 2, so a list in creation order would fail the check below.
    Camera* late = inset("Late", 5, {0.5f, 0.5f, 0.5f, 0.5f});
    Camera* early = inset("Early", 1, {0, 0, 0.3f, 1});
    // Zero width makes this camera cover no pixel: it is still listed as an inset but yields no
    // view.
    Camera* empty = inset("Empty", 2, {0, 0, 0, 1});
    early->SetCullingMask(1u << 14);
    early->SetBackgroundColor(glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(brain->insetCameras(), (std::vector<Camera*>{early, empty, late})) << "the main camera is no inset";

    const std::vector<engine::RenderView> views = brain->InsetViews();
    ASSERT_EQ(views.size(), 2u) << "a rect covering no pixel draws nothing";
    // The rect is in fractions of the screen: 0.3 * 1000 = 300 wide and the full 500 high.
    EXPECT_EQ(views[0].viewport, glm::ivec4(0, 0, 300, 500));
    EXPECT_EQ(views[0].cullingMask, 1u << 14);
    // Layer 14 is the single bit set in the mask, so layer 0 is hidden.
    EXPECT_TRUE(views[0].Shows(14));
    EXPECT_FALSE(views[0].Shows(0));
    ASSERT_TRUE(views[0].clearColor.has_value());
    EXPECT_EQ(*views[0].clearColor, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(views[1].viewport, glm::ivec4(500, 250, 500, 250));
    EXPECT_FALSE(views[1].clearColor.has_value()) << "no background: it draws over the picture";
    // The projection fits the inset's own shape: 300 x 500 pixels, not the screen's 2:1.
    EXPECT_NEAR(views[0].projection[1][1] / views[0].projection[0][0], 300.0f / 500.0f, 1e-4);
    EXPECT_EQ(engine::Renderer::InsetsFor(1000, 500).size(), 2u) << "the renderer asks the brain";

    early->gameObject()->SetActive(false);
    EXPECT_EQ(brain->insetCameras(), (std::vector<Camera*>{empty, late}));
    // The screen size is static and outlives this test, so a common size is set again.
    engine::Screen::SetSize(1920, 1080);
}
