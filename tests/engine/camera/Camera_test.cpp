/*
 * Checks which camera counts as the main one and how points pass between the world and the screen.
 * Each test places cameras on a screen of 1920 x 1080 and compares projected points with values
 * worked out by hand, or sends a point to the screen and back. Screen points are in pixels with y
 * rising upwards, and their z is the distance in front of the camera, which the way back needs.
 */
#include "engine/camera/Camera.h"

#include "engine/EngineFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

using engine::Camera;

namespace {

class CameraTest : public EngineTest {
protected:
    CameraTest() {
        engine.AddSystem<engine::CameraBrain>();
        engine::Screen::SetSize(1920, 1080);
    }

    Camera* MakeCamera(const char* name, glm::vec3 position, glm::vec3 eulerDegrees, bool mainTag = false) {
        engine::GameObject* o = engine::GameObject::Create(name);
        // The tag is set before the camera component is added, so the camera is already tagged
        // when it appears.
        if (mainTag) o->SetTag(Camera::kMainCameraTag);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(eulerDegrees);
        return o->AddComponent<Camera>();
    }

    // Takes away the part of the offset that runs along the ray, leaving the perpendicular
    // distance. This holds only for a direction of length 1, which the ray test checks first.
    static float DistanceToRay(const engine::Ray& ray, const glm::vec3& p) {
        const glm::vec3 d = p - ray.origin;
        return glm::length(d - ray.direction * glm::dot(d, ray.direction));
    }
};

} // namespace

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Camera* first = MakeCamera("First", {}, {});
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera("Main", {}, {}, true);
    EXPECT_EQ(Camera::main(), tagged);
    // A tagged camera on an inactive object no longer counts, so the choice falls back to the
    // first enabled one.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TheScreenShowsPlusXOnTheRightAndPlusYUpWhenLookingAlongPlusZ) {
    Camera* cam = MakeCamera("Main", {0, 0, 0}, {0, 0, 0}, true);
    const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 960.0f, 1e-2);
    EXPECT_NEAR(centre.y, 540.0f, 1e-2);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3) << "z is the distance in front of the camera";
    EXPECT_GT(cam->WorldToScreenPoint({2, 0, 10}).x, 960.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 2, 10}).y, 540.0f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";

    // The vertical field of view spans the screen's height at that distance.
    cam->SetFieldOfView(90.0f);
    // Half of 90 degrees is 45, whose tangent is 1, so at distance 10 the view reaches 10 up: the
    // point lies on the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 1080.0f, 0.5f);
}

TEST_F(CameraTest, ScreenPointRaysPassThroughThePointsThatProjectThere) {
    // The whole screen, and an inset in the left part (as the arsenal's preview has).
    for (const glm::vec4 rect : {glm::vec4(0, 0, 1, 1), glm::vec4(0.05f, 0.1f, 0.35f, 0.8f)}) {
        SCOPED_TRACE(testing::Message() << "rect " << rect.x << "," << rect.y << "," << rect.z << "," << rect.w);
        Camera* cam = MakeCamera("Main", {8, 16, 58}, {25, 10, 0}, true);
        cam->SetFieldOfView(50.0f);
        cam->SetRect(rect);
        const glm::vec4 pixels = cam->pixelRect();
        // The shape comes from the camera's rect, not the screen: the inset is 672 x 864 pixels,
        // about 0.78.
        EXPECT_NEAR(cam->aspect(), pixels.z / pixels.w, 1e-4);
        for (const glm::vec3 world : {glm::vec3(8, 0, 90), glm::vec3(0, 2, 80), glm::vec3(16, 9, 130), glm::vec3(3, -1, 70)}) {
            const glm::vec3 screen = cam->WorldToScreenPoint(world);
            ASSERT_GT(screen.z, 0.0f);
            const engine::Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4);
            EXPECT_LT(DistanceToRay(ray, world), 1e-2f) << world.x << "," << world.y << "," << world.z;
            // The distance check treats the ray as an endless line, so a reversed ray would pass
            // it; this catches that.
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f) << "the ray points at the world, not away";
            const glm::vec3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_LT(glm::length(back - world), 1e-2f);
        }
        // The view axis meets the screen at the rect's centre.
        const glm::vec3 ahead = cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward() * 10.0f);
        // For the inset, x is 96 + 672 / 2 = 432 and y is 108 + 864 / 2 = 540.
        EXPECT_NEAR(ahead.x, pixels.x + pixels.z * 0.5f, 0.5f);
        EXPECT_NEAR(ahead.y, pixels.y + pixels.w * 0.5f, 0.5f);
        // The next round makes another tagged camera, so this one is switched off first.
        cam->gameObject()->SetActive(false);
    }
}
