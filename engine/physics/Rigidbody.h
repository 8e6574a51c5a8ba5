#pragma once
// A body that moves its object by a velocity, integrated at every physics step (position +=
// velocity * 0.02 s) unless it is kinematic. There is no gravity and no contact response: the game
// drives its bodies itself. Colliders on the object and its children move with the body; while
// detectCollisions is off, queries do not report them.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
    friend HookAccess;

public:
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 0.0f ? mass : 1.0f; }
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

    // Changes the velocity at once by impulse / mass (ignored while kinematic).
    void AddImpulse(const glm::vec3& impulse);

protected:
    void FixedUpdate() override;

private:
    glm::vec3 velocity_{0.0f};
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
};

} // namespace engine
