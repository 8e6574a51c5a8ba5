#pragma once
// Debug lines for the F3 view (colliders, navigation mesh, sensor casts). Lines added during a frame
// are drawn at its end and then forgotten. Providers are called once per frame while the view is on,
// so subsystems (physics, navigation) can describe their shapes without the renderer knowing them.
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 a{0}, b{0};
    glm::vec4 color{0, 1, 0, 1};
};

class DebugDraw {
public:
    static void Line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color);
    static void Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                    const glm::vec4& color);
    static void Sphere(const glm::vec3& center, float radius, const glm::vec4& color);
    // Capsule along `axis` (unit), with `halfHeight` from its centre to each cap centre.
    static void Capsule(const glm::vec3& center, const glm::vec3& axis, float halfHeight, float radius,
                        const glm::vec4& color);

    static bool enabled();
    static void SetEnabled(bool enabled);

    // Returns an id for RemoveProvider. Providers added or removed while providers run take effect
    // from the next frame.
    static int AddProvider(std::function<void()> provider);
    static void RemoveProvider(int id);

    // Renderer side: runs the providers (when enabled) and hands over this frame's lines.
    static std::vector<DebugLine> CollectFrame();
    static void Reset();
};

} // namespace engine
