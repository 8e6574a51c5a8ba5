// The main camera drawing real frames (under xvfb-run, like the renderer's windowed tests): what
// lies to the camera's right is drawn on the right of the picture, and outside faces are not culled
// by the left-handed view.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "support/WindowedTest.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::GameObject;

class WindowedCameraTest : public WindowedTest<320, 180> {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (!Ready()) return;
        engine.AddSystem<engine::CameraBrain>();
        engine::RenderSettings::Reset();
        engine::RenderSettings::Current().clearColor = {0, 0, 1};
        engine::RenderSettings::Current().fog = false;
        engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    }
    void TearDown() override { engine::RenderSettings::Reset(); }

    static bool Red(const glm::ivec3& c) { return c.r > 80 && c.b < 60; }
};

TEST_F(WindowedCameraTest, TheLiveVirtualCamerasViewIsDrawnWithRightOnTheRight) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    engine::Camera* main = camera->AddComponent<engine::Camera>();
    main->SetFieldOfView(40.0f);
    GameObject* rig = GameObject::Create("Room camera");
    rig->transform().SetPosition({0, 0, -10});
    rig->AddComponent<engine::VirtualCamera>()->SetFieldOfView(40.0f);

    // Two one-sided squares: the one on the right faces the camera, the one on the left faces away.
    auto square = [](const char* name, glm::vec3 at, float tilt) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Plane(2, 2)),
                                              glm::vec4(1, 0, 0, 1));
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({tilt, 0, 0}); // the plane's up (+y) turned to -z or +z
    };
    square("Facing", {2.5f, 0, 0}, -90.0f);
    square("Away", {-2.5f, 0, 0}, 90.0f);
    driver.Step();

    const glm::vec3 right = main->WorldToScreenPoint({2.5f, 0, 0});
    ASSERT_GT(right.x, window->drawableWidth() * 0.5f) << "the camera's right is the picture's right";
    EXPECT_TRUE(Red(PixelAt(int(right.x), int(right.y)))) << "a face turned to the camera is drawn";
    const glm::vec3 left = main->WorldToScreenPoint({-2.5f, 0, 0});
    EXPECT_FALSE(Red(PixelAt(int(left.x), int(left.y)))) << "a face turned away is culled";
}

} // namespace
