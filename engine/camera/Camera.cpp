/*
 * Turns a camera's transform, lens and screen rect into matrices, render views and conversions
 * between screen and world. The rect is stored as fractions and pixelRect() resolves it against
 * the current Screen size, so aspect, viewport and picking all follow a resize. Enabling and
 * disabling keep the CameraBrain's list current, and main() relies on that list when a brain
 * exists.
 */
#include "engine/camera/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
    if (CameraBrain* brain = CameraBrain::Current()) return brain->mainCamera();
    // No brain (tools, tests): look the cameras up.
    if (!World::Exists()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == kMainCameraTag) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    near_ = nearPlane;
    far_ = farPlane;
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // A rect of no height, as with a zero-height screen, gives 1 instead of dividing by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 size(Screen::width(), Screen::height());
    // A rect of {0.5, 0, 0.5, 1} on a 1920x1080 screen gives {960, 0, 960, 1080}.
    return {rect_.x * size.x, rect_.y * size.y, rect_.z * size.x, rect_.w * size.y};
}

void Camera::SetPixelRect(const glm::vec4& pixels) {
    const glm::vec2 size(std::max(Screen::width(), 1), std::max(Screen::height(), 1));
    rect_ = {pixels.x / size.x, pixels.y / size.y, pixels.z / size.x, pixels.w / size.y};
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // Left-handed, like the transforms: +z ahead, +x to the right of the picture.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspectRatio, near_, far_);
}

// The projection uses the aspect passed in, but the viewport comes from the camera's own rect, so
// the caller must pass an aspect that matches.
RenderView Camera::renderView(float aspectRatio) const {
    RenderView v;
    v.view = viewMatrix();
    v.projection = projectionMatrix(aspectRatio);
    v.eye = transform().position();
    const glm::vec4 r = pixelRect();
    v.viewport = glm::ivec4(glm::round(r));
    v.cullingMask = cullingMask_;
    v.clearColor = background_;
    return v;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    const float w = clip.w; // the distance along the view axis for a left-handed perspective
    // A point level with the eye has no projection and lands at the rect's centre. Behind the
    // camera w is negative and mirrors x and y, so check z before using them.
    const glm::vec2 ndc = std::abs(w) > 1e-6f ? glm::vec2(clip) / w : glm::vec2(0.0f);
    const glm::vec4 r = pixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, w};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    // The ray's direction is not the view axis off-centre: scale so the depth along it is z.
    const float along = glm::dot(ray.direction, transform().forward());
    // The ray starts at the near plane, not the eye, so that depth is already covered. With near
    // 0.3, z 10 and along 0.97, the distance is 9.7 / 0.97 = 10.
    const float startDepth = glm::dot(ray.origin - transform().position(), transform().forward());
    return ray.GetPoint(along > 1e-6f ? (screen.z - startDepth) / along : 0.0f);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec4 r = pixelRect();
    // FromScreenPoint gets the point relative to the rect's corner, along with the rect's size, so
    // insets pick correctly.
    return Ray::FromScreenPoint(screen - glm::vec2(r.x, r.y), glm::vec2(r.z, r.w), viewMatrix(), projectionMatrix());
}

void Camera::OnEnable() {
    if (CameraBrain* brain = CameraBrain::Current()) brain->Register(this);
}

void Camera::OnDisable() {
    // The brain can be gone already: Engine's destructor clears the systems before the world.
    if (CameraBrain* brain = CameraBrain::Current()) brain->Unregister(this);
}

} // namespace engine
