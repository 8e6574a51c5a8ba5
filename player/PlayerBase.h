#pragma once
// The officer as the rest of the game sees him: his rig, his gun, his set-up, health and actions.
// Police gives the behaviour; the operations with a body here do nothing (or set a trigger).
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/MathTypes.h"
#include "core/RawPlayer.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}
class AimIK;
class AimingComponent;
class EnemyBase;
class JoystickController;
class LookAtIK;
class PlayerAnimation;
class PlayerAnimator;
class Sensor;
class WeaponBase;

class PlayerBase : public engine::Component {
public:
    virtual void SetInfo(PlayerType type, WeaponType weapon) {}
    virtual void Fire() {}
    virtual void SetFirstFire(bool value) {}
    virtual void SetFingerUp() {}
    virtual void SetWeaponData(WeaponType weapon) {}
    // Sets the trigger with that parameter id on the shown model's controller.
    virtual void SetAnimation(int anim);
    virtual void SetAnimation(std::string_view anim) {}
    virtual bool GetReloadState() = 0;
    virtual bool GetSwapState() = 0;
    virtual bool CheckPlayerIsDie() = 0;
    virtual bool GetKickState() = 0;
    virtual void OnDie() = 0;
    virtual void AnimationSwapEndCallback() = 0;
    virtual void AnimationEndedReload() = 0;
    virtual void AnimationKick() = 0;
    virtual void AnimationEndedKick() = 0;
    virtual void AnimationEndedSwap() = 0;
    virtual void SetCanFire() = 0;
    virtual void SetIkInit() = 0;
    virtual void SetEquipWeapon(WeaponType weapon) = 0;
    virtual void TakeDamage(int damage) {}
    virtual void LookAt(engine::Transform* target) {}
    virtual void TakeDamageKickPlayer() {}
    virtual void TakeDamageKick(int damage) {}
    virtual void OnDisableJoyStick() {}
    virtual void SetVectorBoucingStart(Vec3 vector) {}
    // The kind of the gun in his hands (None while he has none).
    virtual WeaponType EquippedWeaponType() const;
    void SetAimTarget(Vec3 position);

    AimingComponent* aimingComponent = nullptr;
    PlayerAnimation* playerAnimation = nullptr;
    PlayerAnimator* playerAnimator = nullptr;
    engine::Animator* animator = nullptr;
    WeaponBase* equippedWeapon = nullptr;
    engine::Transform* aimTarget = nullptr;
    RawPlayer playerData;
    PlayerType playerType = PlayerType::None;
    JoystickController* joystickController = nullptr;
    engine::Transform* targetGun = nullptr;
    engine::Transform* animTargetPositionDefault = nullptr;
    Sensor* kickRaycast = nullptr;
    EnemyBase* targetAtk = nullptr;
    std::vector<engine::Animator*> players;  // one per character model, by WeaponType value
    LookAtIK* lookAtIk = nullptr;
    AimIK* aimIk = nullptr;
    bool IsCanFire = false;
    bool IsChangeTarget = false;
    int Hp = 0;
};
