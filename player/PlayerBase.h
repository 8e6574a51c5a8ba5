#pragma once
// The officer as the rest of the game sees him: his set-up, health and actions. Police gives the
// behaviour; here every operation is empty (or answers "not busy").
#include "core/Enums.h"
#include "core/MathTypes.h"
#include "core/RawPlayer.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class EnemyBase;

class PlayerBase : public engine::Component {
public:
    virtual void SetInfo(PlayerType type, WeaponType weapon) {}
    virtual void Fire() {}
    virtual void SetFirstFire(bool value) {}
    virtual void SetFingerUp() {}
    virtual void SetWeaponData(WeaponType weapon) {}
    virtual bool GetReloadState() { return false; }
    virtual bool GetSwapState() { return false; }
    virtual bool CheckPlayerIsDie() { return Hp <= 0; }
    virtual bool GetKickState() { return false; }
    virtual void OnDie() {}
    virtual void AnimationSwapEndCallback() {}
    virtual void AnimationEndedReload() {}
    virtual void AnimationKick() {}
    virtual void AnimationEndedKick() {}
    virtual void AnimationEndedSwap() {}
    virtual void SetCanFire() {}
    virtual void SetIkInit() {}
    virtual void SetEquipWeapon(WeaponType weapon) {}
    virtual void TakeDamage(int damage) {}
    virtual void LookAt(engine::Transform* target) {}
    virtual void TakeDamageKickPlayer() {}
    virtual void TakeDamageKick(int damage) {}
    virtual void OnDisableJoyStick() {}
    virtual void SetVectorBoucingStart(Vec3 vector) {}
    // The type of the gun in his hands (None while he has none).
    virtual WeaponType EquippedWeaponType() const { return WeaponType::None; }
    void SetAimTarget(Vec3 position);

    engine::Transform* aimTarget = nullptr;
    RawPlayer playerData;
    PlayerType playerType = PlayerType::None;
    engine::Transform* animTargetPositionDefault = nullptr;
    EnemyBase* targetAtk = nullptr;
    bool IsCanFire = false;
    bool IsChangeTarget = false;
    int Hp = 0;
};
