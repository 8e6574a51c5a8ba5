/*
 * Shared officer operations that tolerate a missing part: no animator or aim target means no
 * action, and no gun reads as None.
 */
#include "player/PlayerBase.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "player/WeaponBase.h"

void PlayerBase::SetAnimation(int anim) {
    if (animator) animator->SetTrigger(anim);
}

WeaponType PlayerBase::EquippedWeaponType() const {
    return equippedWeapon ? equippedWeapon->weaponType : WeaponType::None;
}

void PlayerBase::SetAimTarget(Vec3 position) {
    if (aimTarget) aimTarget->SetPosition(position);
}
