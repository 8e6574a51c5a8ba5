#pragma once
// The rig record of one of the officer's character models: its gun, its controller and the bones
// the aiming solvers turn. Read when the model is equipped.
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}
class WeaponBase;

class PlayerAnimator : public engine::Component {
public:
    WeaponBase* weapon = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* target = nullptr;
    engine::Transform* aimTarget = nullptr;  // the gun's aiming transform
    engine::Transform* bone1 = nullptr;
    engine::Transform* bone2 = nullptr;
    engine::Transform* aimTargetPosWhenEnemyNear = nullptr;
};
