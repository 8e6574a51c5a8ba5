/*
 * Impulses accumulate in the velocity, which each fixed step turns into a move of the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (!isKinematic_) velocity_ += impulse / mass_;
}

void Rigidbody::FixedUpdate() {
    // A kinematic body keeps its stored velocity but is not moved by it.
    if (isKinematic_ || velocity_ == glm::vec3(0.0f)) return;
    transform().SetPosition(transform().position() + velocity_ * Time::fixedDeltaTime());
}

} // namespace engine
