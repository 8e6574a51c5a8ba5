/*
 * Turns a head bone toward a target by resetting it to its stored rest rotation, then applying
 * part of the turn.
 */
#include "player/LookAtIK.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/scene/Transform.h"

void LookAtIK::SetHead(engine::Transform* head) {
    head_ = head;
    rest_ = head ? head->localRotation() : glm::quat(1, 0, 0, 0);
}

void LookAtIK::Solve() {
    if (!head_) return;
    // Without this reset, each frame's turn would add to the last.
    head_->SetLocalRotation(rest_);
    const float w = glm::clamp(IKPositionWeight, 0.0f, 1.0f);
    if (!target || w <= 0.0f) return;
    const glm::vec3 toTarget = target->position() - head_->position();
    if (glm::dot(toTarget, toTarget) < 1e-8f) return;
    const glm::quat turn = glm::rotation(glm::normalize(head_->forward()), glm::normalize(toTarget));
    // Weight 0.5 with the target 40 degrees off turns the head 20.
    head_->SetRotation(glm::slerp(glm::quat(1, 0, 0, 0), turn, w) * head_->rotation());
}
