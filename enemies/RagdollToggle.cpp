#include "enemies/RagdollToggle.h"

#include "enemies/EnemyTakeDamage.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/AnimatorParamerters.h"

void RagdollToggle::Start() {
    GetRigid();
    RagdollActive(false, Vec2(0));
}

void RagdollToggle::GetRigid() {
    colliders.clear();
    rigidbodys.clear();
    // The body parts that take the shots stay solid whatever the ragdoll does: switching them off
    // with the ragdoll would leave a standing zombie that no shot or kick can reach.
    // Into the kept lists: a body collected once when built collects again at its start for free.
    gameObject()->GetComponentsInChildren(colliders, true);
    std::erase_if(colliders, [](engine::Collider* c) { return c->GetComponent<EnemyTakeDamage>() != nullptr; });
    gameObject()->GetComponentsInChildren(rigidbodys, true);
}

void RagdollToggle::RagdollActive(bool active, Vec2) {
    for (engine::Collider* c : colliders) c->SetEnabled(active);
    for (engine::Rigidbody* r : rigidbodys) {
        r->SetDetectCollisions(active);
        r->SetKinematic(!active);
    }
    SetActiveAnimator(!active);
}

void RagdollToggle::SetActiveAnimator(bool isActive) {
    if (Animator) Animator->SetEnabled(isActive);
}

void RagdollToggle::AddForce(Vec3 vtForce) { StartRoutine(ImpulseAtEndOfFrame(Vec3(vtForce.x, vtForce.y, 0))); }

engine::Routine RagdollToggle::ImpulseAtEndOfFrame(Vec3 impulse) {
    co_await engine::EndOfFrame{};
    for (engine::Rigidbody* r : rigidbodys) r->AddImpulse(impulse);
}

void RagdollToggle::DestroyRigid() {
    for (engine::Collider* c : colliders) engine::World::Current().DestroyImmediate(c);
    for (engine::Rigidbody* r : rigidbodys) engine::World::Current().DestroyImmediate(r);
    colliders.clear();
    rigidbodys.clear();
}

void RagdollToggle::SetNormal() {
    RagdollActive(false, Vec2(0));
    if (Animator) Animator->SetTrigger(AnimatorParamerters::Ak47_Idle);
}
