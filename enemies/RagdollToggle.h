#pragma once
// A ragdoll switch for a character model: with the ragdoll on, the limb colliders and bodies take
// over from the animation controller. Nothing in the game switches it on (zombies die by their
// "Die" clip); it starts switched off. The engine has no joints, so there is no joint list.
#include <vector>

#include "core/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}

class RagdollToggle : public engine::Component {
public:
    void GetRigid();
    void RagdollActive(bool active, Vec2 vtForce);
    void SetActiveAnimator(bool isActive);
    // At the end of the current frame, an impulse (x, y, 0) on every collected body.
    void AddForce(Vec3 vtForce);
    void DestroyRigid();
    void SetNormal();

    engine::Animator* Animator = nullptr;
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Rigidbody*> rigidbodys;

protected:
    void Start() override;

private:
    engine::Routine ImpulseAtEndOfFrame(Vec3 impulse);
};
