/*
 * Converts the screen's two opposite corners into world points at one distance from the camera.
 */
#include "framework/utils/CameraTools.h"

#include "engine/camera/Camera.h"
#include "engine/platform/Screen.h"

namespace Corvane::Core::Runtime::Utils {

ScreenRect CameraTools::GetScreenRect(const engine::Camera&) {
    return {{0.0f, 0.0f}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
}

WorldRect CameraTools::GetWorldRect(const engine::Camera& camera, float distance) {
    const ScreenRect screen = GetScreenRect(camera);
    // On a 1920 x 1080 screen this is (1920, 1080), the top-right corner, since position is the
    // origin.
    const glm::vec2 far = screen.position + screen.size;
    return {camera.ScreenToWorldPoint({screen.position, distance}), camera.ScreenToWorldPoint({far, distance})};
}

} // namespace Corvane::Core::Runtime::Utils
