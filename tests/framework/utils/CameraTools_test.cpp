/*
 * Checks the area a camera covers, once in screen pixels and once as the cross-section of its view
 * frustum at a given distance, with a camera of 60 degrees field of view on a 1600 by 900 headless
 * screen.
 */
#include "framework/utils/CameraTools.h"

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using Corvane::Core::Runtime::Utils::CameraTools;

namespace {

// Restores the headless screen even when an expectation fails midway.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    // The size put back is the fixed 1920 by 1080, not one read before the change.
    ~ScreenSize() { Screen::SetSize(1920, 1080); }
};

class CameraToolsTest : public EngineTest {};

TEST_F(CameraToolsTest, ACameraSeesTheWholeScreenAndItsFrustumCrossSectionAtADistance) {
    ScreenSize size(1600, 900);
    GameObject* o = GameObject::Create("Cam");
    o->transform().SetPosition({5, 1, 0});
    Camera* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);

    const auto screen = CameraTools::GetScreenRect(*camera);
    EXPECT_EQ(screen.position, glm::vec2(0, 0));
    EXPECT_EQ(screen.size, glm::vec2(1600, 900));

    const auto world = CameraTools::GetWorldRect(*camera, 10.0f);
    // Half of the 60 degrees gives tan 30 = 0.577, so at distance 10 the half height is about 5.77
    // and, at 16:9, the half width about 10.26.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 1600.0f / 900.0f;
    EXPECT_NEAR(world.bottomLeft.y, 1 - halfHeight, 1e-3f);
    EXPECT_NEAR(world.topRight.y, 1 + halfHeight, 1e-3f);
    // The width is compared without its sign, so either corner may have the larger x; the midpoint
    // check below pins the rectangle to the camera's x of 5.
    EXPECT_NEAR(std::fabs(world.topRight.x - world.bottomLeft.x), 2 * halfWidth, 1e-3f);
    EXPECT_NEAR((world.topRight.x + world.bottomLeft.x) / 2, 5.0f, 1e-3f);
    EXPECT_NEAR(world.bottomLeft.z, 10.0f, 1e-3f);
    EXPECT_NEAR(world.topRight.z, 10.0f, 1e-3f);
}

} // namespace
