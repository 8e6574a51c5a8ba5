#pragma once
// Where the scene is seen from: view and projection matrices and the eye position. The renderer
// asks its view source for one every frame, so the camera component can supply it without the
// renderer knowing the camera's type.
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};

    // A perspective view from `eye` toward `target`; fov is vertical, in degrees.
    static RenderView LookAt(const glm::vec3& eye, const glm::vec3& target, float fovDegrees, float aspect,
                             float nearPlane = 0.3f, float farPlane = 1000.0f) {
        RenderView v;
        v.eye = eye;
        v.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
        v.projection = glm::perspective(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
        return v;
    }

    // Screen pixel (origin bottom-left) of a world point for a viewport of w x h; z < 0 or > 1 when
    // the point is behind the eye or beyond the far plane.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int w, int h) const {
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        if (clip.w <= 0.0f) return {0, 0, -1};
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * float(w), (ndc.y * 0.5f + 0.5f) * float(h), ndc.z * 0.5f + 0.5f};
    }
};

// Supplies the view for a drawable of the given aspect ratio (width / height); none skips the 3D pass.
using ViewSource = std::function<std::optional<RenderView>(float aspect)>;

} // namespace engine
