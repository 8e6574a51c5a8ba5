#pragma once
// Drives the main camera from the live virtual camera, in the engine's Camera phase (after
// LateUpdate, before rendering), and supplies the main camera's view to the renderer.
//
// Live: the active virtual camera of the highest priority; among equal priorities, the one enabled
// last. When the live camera changes, the main camera cuts to it, or blends position, rotation and
// field of view over `blendTime` seconds of game time (eased in and out) when that is above 0.
// With no virtual camera active the main camera keeps its own transform. The other enabled cameras
// are insets (see Camera), which the brain hands the renderer in drawing order.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public EngineSystem {
public:
    CameraBrain();
    ~CameraBrain() override;

    static CameraBrain* Current();

    Camera* mainCamera() const;
    // The other enabled cameras, in the order they draw (increasing depth, then enabling order).
    std::vector<Camera*> insetCameras() const;
    // Their views, for the renderer; cameras whose rect covers no pixel are left out.
    std::vector<RenderView> InsetViews() const;
    VirtualCamera* liveCamera() const { return live_.get(); }
    // The live camera by the rule above, as it stands now.
    VirtualCamera* FindLive() const;

    float blendTime() const { return blendTime_; }
    void SetBlendTime(float seconds) { blendTime_ = seconds; }
    bool blending() const { return blendElapsed_ < blendTime_ && blendFrom_.valid; }

    void OnPhase(FramePhase phase) override;
    // Moves the main camera to the live virtual camera's view (the phase calls it).
    void UpdateMainCamera(float deltaTime);

    // Internal, for the camera components.
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);
    unsigned NextActivation() { return ++activations_; }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60;
        bool valid = false;
    };

    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    Ref<VirtualCamera> live_;
    Pose blendFrom_;
    float blendTime_ = 0;
    float blendElapsed_ = 0;
    unsigned activations_ = 0;
};

} // namespace engine
