#pragma once
// Where the scene is seen from: view and projection matrices and the eye position, the part of the
// drawable it fills and the layers it shows. The renderer asks its view sources for them every
// frame, so the camera component can supply them without the renderer knowing the camera's type.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Whether a culling mask (bit n = layer n) holds a layer.
inline bool MaskHoldsLayer(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0; }

struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    // Pixels of the drawable it fills (x, y of the bottom-left corner, width, height); an empty
    // one is the whole drawable.
    glm::ivec4 viewport{0};
    std::uint32_t cullingMask = ~std::uint32_t{0}; // the layers drawn (bit n = layer n)
    // An inset view paints this colour over its viewport first; without one it draws over what is
    // there, clearing only the depth.
    std::optional<glm::vec3> clearColor;

    bool Shows(int layer) const { return MaskHoldsLayer(cullingMask, layer); }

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
// Supplies the inset views, drawn in order over the main view, for a drawable of width x height.
using InsetSource = std::function<std::vector<RenderView>(int width, int height)>;

} // namespace engine
