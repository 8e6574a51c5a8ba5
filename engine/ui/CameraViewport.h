#pragma once
// Lays a camera's picture into an interface element: every frame (after LateUpdate has placed the
// interface) the camera's rect becomes the element's rectangle on screen, so a panel that leaves a
// hole for a 3D view keeps it filled whatever the window's size.
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class CameraViewport : public Component {
    friend HookAccess;

public:
    Camera* camera() const { return camera_.get(); }
    void SetCamera(Camera* camera) { camera_ = camera; }
    // Copies the element's screen rectangle to the camera now (LateUpdate does it each frame).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }

private:
    Ref<Camera> camera_;
};

} // namespace engine
