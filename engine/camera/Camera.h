#pragma once
// A perspective camera. The main camera (tagged "MainCamera", else the first enabled camera) is the
// one the renderer draws from and the one the CameraBrain moves to the live virtual camera.
//
// Conventions: the camera looks along its transform's +z with +y up and +x to the right of the
// picture (the engine's transform axes); screen points are pixels of the Screen, origin at the
// bottom-left, y up; the vertical field of view is in degrees.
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
    float aspect() const; // the Screen's width over height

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
};

} // namespace engine
