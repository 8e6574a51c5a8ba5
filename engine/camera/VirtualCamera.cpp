/*
 * Works out where a virtual camera wants the view: a followed or own position, clamped to an
 * optional box. ViewPosition reads the target and confiner afresh on each call, so moving either
 * needs no notice. Enabling registers it with the CameraBrain, which calls ViewPosition while this
 * camera is live.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* VirtualCamera::follow() const {
    GameObject* o = follow_.get();
    return o ? &o->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? target->gameObject() : nullptr; }

void VirtualCamera::SetConfiner(const Bounds& box) {
    // Only one kind of confiner is held at a time. confiner() tries the fixed box first, so a
    // leftover box would hide a collider set later.
    confinerCollider_.reset();
    confiner_ = box;
}

void VirtualCamera::SetConfiner(Collider* collider) {
    confiner_.reset();
    confinerCollider_ = collider;
}

void VirtualCamera::ClearConfiner() {
    confiner_.reset();
    confinerCollider_.reset();
}

std::optional<Bounds> VirtualCamera::confiner() const {
    if (confiner_) return confiner_;
    const Collider* collider = confinerCollider_.get();
    if (!collider) return std::nullopt;
    glm::vec3 min, max;
    collider->GetWorldBounds(min, max);
    if (min == max) return std::nullopt; // out of the physics world: its box is an empty point
    return Bounds::FromMinMax(min, max);
}

glm::vec3 VirtualCamera::ViewPosition() const {
    const Transform* target = follow();
    glm::vec3 p = target ? target->position() + followOffset_ : transform().position();
    if (auto box = confiner()) p = box->ClosestPoint(p);
    return p;
}

void VirtualCamera::OnEnable() {
    if (CameraBrain* brain = CameraBrain::Current()) {
        // A new number on every enabling lets a re-enabled camera win ties again.
        activation_ = brain->NextActivation();
        brain->Register(this);
    }
}

void VirtualCamera::OnDisable() {
    if (CameraBrain* brain = CameraBrain::Current()) brain->Unregister(this);
}

} // namespace engine
