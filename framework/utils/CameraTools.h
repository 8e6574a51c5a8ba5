#pragma once
// Screen questions about a camera. Cameras draw to the whole screen, so a camera's pixel rectangle
// is the screen's; the world rectangle is what it sees on the plane at a distance in front of it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace Corvane::Core::Runtime::Utils {

struct ScreenRect {
    glm::vec2 position{0.0f}; // bottom-left corner, pixels
    glm::vec2 size{0.0f};     // width and height, pixels
};

struct WorldRect {
    glm::vec3 bottomLeft{0.0f};
    glm::vec3 topRight{0.0f};
};

class CameraTools {
public:
    static ScreenRect GetScreenRect(const engine::Camera& camera);
    static WorldRect GetWorldRect(const engine::Camera& camera, float distance);
};

} // namespace Corvane::Core::Runtime::Utils
