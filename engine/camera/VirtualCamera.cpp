#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* VirtualCamera::follow() const {
    GameObject* o = follow_.get();
    return o ? &o->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? target->gameObject() : nullptr; }

glm::vec3 VirtualCamera::ViewPosition() const {
    const Transform* target = follow();
    glm::vec3 p = target ? target->position() + followOffset_ : transform().position();
    if (confiner_) p = confiner_->ClosestPoint(p);
    return p;
}

void VirtualCamera::OnEnable() {
    if (CameraBrain* brain = CameraBrain::Current()) {
        activation_ = brain->NextActivation();
        brain->Register(this);
    }
}

void VirtualCamera::OnDisable() {
    if (CameraBrain* brain = CameraBrain::Current()) brain->Unregister(this);
}

} // namespace engine
