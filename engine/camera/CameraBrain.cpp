/*
 * Chooses which virtual camera is live and moves the main camera to its view, cutting or blending
 * on a change. Camera components register themselves here as they are enabled; the lists hold
 * plain pointers that the brain does not own, so each must be unregistered before it dies. In the
 * Camera phase UpdateMainCamera writes the pose, and the callbacks installed by the constructor
 * later give the renderer the main and inset views.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"

namespace engine {
namespace {
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

CameraBrain::CameraBrain() {
    // The renderer draws from the main camera while one exists, else from its default view.
    Renderer::SetViewSource([](float aspect) -> std::optional<RenderView> {
        // Looked up on each call: until AddSystem has stored the brain, Current() does not find it
        // and the default view is used.
        CameraBrain* brain = Current();
        Camera* camera = brain ? brain->mainCamera() : nullptr;
        if (camera) return camera->renderView(aspect);
        return Renderer::DefaultView(aspect);
    });
    Renderer::SetInsetSource([](int, int) {
        CameraBrain* brain = Current();
        return brain ? brain->InsetViews() : std::vector<RenderView>{};
    });
}

CameraBrain::~CameraBrain() {
    // Removes the callbacks so the renderer stops asking for cameras once the brain is gone.
    Renderer::SetViewSource(nullptr);
    Renderer::SetInsetSource(nullptr);
}

std::vector<Camera*> CameraBrain::insetCameras() const {
    const Camera* main = mainCamera();
    std::vector<Camera*> insets;
    for (Camera* c : cameras_)
        if (c != main) insets.push_back(c);
    // The stable sort keeps registration order among equal depths: A, B, C with depths 1, 0, 1
    // draw as B, A, C.
    std::stable_sort(insets.begin(), insets.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return insets;
}

std::vector<RenderView> CameraBrain::InsetViews() const {
    std::vector<RenderView> views;
    for (const Camera* c : insetCameras())
        if (c->pixelRect().z >= 1.0f && c->pixelRect().w >= 1.0f) views.push_back(c->renderView(c->aspect()));
    return views;
}

CameraBrain* CameraBrain::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<CameraBrain>() : nullptr;
}

void CameraBrain::Register(Camera* camera) {
    // A repeated registration is ignored; a second entry would make an inset draw twice.
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}
void CameraBrain::Unregister(Camera* camera) { Remove(cameras_, camera); }
void CameraBrain::Register(VirtualCamera* camera) {
    if (std::find(virtualCameras_.begin(), virtualCameras_.end(), camera) == virtualCameras_.end())
        virtualCameras_.push_back(camera);
}
void CameraBrain::Unregister(VirtualCamera* camera) { Remove(virtualCameras_, camera); }

Camera* CameraBrain::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->tag() == Camera::kMainCameraTag) return c;
    // With no tagged camera the earliest registered one is main, so disabling it passes the role
    // to the next in the list.
    return cameras_.empty() ? nullptr : cameras_.front();
}

VirtualCamera* CameraBrain::FindLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        // Activation numbers grow with each enabling: at priority 10 for both, activation 2 beats
        // activation 1.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

void CameraBrain::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Camera) UpdateMainCamera(Time::deltaTime());
}

void CameraBrain::UpdateMainCamera(float deltaTime) {
    VirtualCamera* live = FindLive();
    Camera* camera = mainCamera();
    if (!live) {
        // Forgetting the live camera makes the next one cut in, since a blend needs a previous
        // live camera.
        live_ = nullptr;
        return;
    }
    const bool switched = live_.get() != live;
    if (switched && live_.get() && camera && blendTime_ > 0) {
        // Blend from wherever the main camera is now, which may be mid-way through another blend.
        blendFrom_ = {camera->transform().position(), camera->transform().rotation(), camera->fieldOfView(), true};
        blendElapsed_ = 0;
    } else if (switched) {
        // A cut also cancels a blend under way; otherwise the old starting pose would still be
        // mixed in.
        blendFrom_.valid = false;
    }
    live_ = live;

    const glm::vec3 position = live->ViewPosition();
    // Stores the confined position before any blending, so the virtual camera's transform shows
    // its own goal and not the mixed pose.
    live->transform().SetPosition(position);
    Pose target{position, live->transform().rotation(), live->fieldOfView(), true};
    if (blendFrom_.valid) {
        // The frame that switches already counts: with a 0.5 s blend and a 0.1 s frame, the first
        // eased input is 0.2.
        blendElapsed_ += deltaTime;
        const float t = Easing::Evaluate(Ease::InOutSine, blendTime_ > 0 ? blendElapsed_ / blendTime_ : 1.0f);
        // Once time is up the target stays unmixed, so the blend ends exactly on the live pose,
        // which may have moved meanwhile.
        if (blendElapsed_ >= blendTime_) blendFrom_.valid = false;
        else target = {glm::mix(blendFrom_.position, target.position, t), glm::slerp(blendFrom_.rotation, target.rotation, t),
                       blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * t, true};
    }
    // Checked this late so that the live camera and blend time stay current even with no main
    // camera.
    if (!camera) return;
    camera->transform().SetPositionAndRotation(target.position, target.rotation);
    camera->SetFieldOfView(target.fieldOfView);
}

} // namespace engine
