#pragma once
// A perspective camera. The main camera (tagged "MainCamera", else the first enabled camera) is the
// one the renderer draws from and the one the CameraBrain moves to the live virtual camera. Every
// other enabled camera is an inset: drawn after the main view, in increasing depth, into its own
// part of the screen (its rect), over a background colour of its own or over what is there.
//
// Conventions: the camera looks along its transform's +z with +y up and +x to the right of the
// picture (the engine's transform axes); screen points are pixels of the Screen, origin at the
// bottom-left, y up; the vertical field of view is in degrees. Screen points of a camera whose rect
// is not the whole screen are still pixels of the whole screen.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The main camera, or null when no camera is enabled.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    float aspect() const; // its rect's width over height, in pixels

    // The part of the screen drawn into, in fractions of the Screen: x, y of the bottom-left
    // corner, width, height. The whole screen at construction.
    const glm::vec4& rect() const { return rect_; }
    void SetRect(const glm::vec4& normalized) { rect_ = normalized; }
    // The same in pixels of the Screen as it is now.
    glm::vec4 pixelRect() const;
    void SetPixelRect(const glm::vec4& pixels);
    // Insets draw in increasing depth.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // The layers it draws (bit n = layer n); every layer at construction.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    // An inset paints this over its rect before drawing; without one it clears only the depth.
    const std::optional<glm::vec3>& backgroundColor() const { return background_; }
    void SetBackgroundColor(std::optional<glm::vec3> color) { background_ = color; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    RenderView renderView(float aspect) const;

    // Screen pixel of a world point; z is its distance in front of the camera along the view axis
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = ~std::uint32_t{0};
    std::optional<glm::vec3> background_;
};

} // namespace engine
