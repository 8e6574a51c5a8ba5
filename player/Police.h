#pragma once
// The police officer: set-up for a battle or the testing room, equipping a gun, health and death,
// turning toward a target and re-targeting after a kill (a finger that holds a Hold gun keeps its
// height through it); and his actions: firing at the gun's rate while a touch is held, the recoil of
// the aim point, the aim marker, reload, kick and gun swap.
//
// Action state lives in flags: free; reloading (isReload); kicking (isKick); swapping (isSwap);
// dead (Hp <= 0). Each action starts on a call or an event, is carried by animation events of the
// shown model and ends in short routines:
//   reload  AmmunitionOutEvent -> clip event Reload -> IeReloadDone (0.35 s to settle the recoil)
//   kick    AnimationKick -> KickTakeDamage -> KickEnded -> IeAnimIdleWhenKick (0.1 s)
//   swap    SwapGunEvent -> SwapDone (old model) -> IeAnimationEndedSwap (0.5 s) and
//           EndFrameSwapAnimation (new model)
// Death stops every routine of the officer, and the clip events that end actions are ignored once he
// is dead (his action layer may still be playing), so no action ends after it.
#include <memory>
#include <optional>
#include <vector>

#include "core/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "player/IkWeightSequence.h"
#include "player/PlayerBase.h"

class AmmunitionOutEvent;
class GameController;
class EnemyDieEvent;
class SwapGunEvent;
namespace engine {
class Rigidbody;
}

class Police : public PlayerBase {
    friend engine::HookAccess;

public:
    static constexpr float kBattleScale = 5.0f;
    static constexpr float kRoomScale = 6.5f;
    static constexpr float kMarkerScale = 0.1f;
    static constexpr float kMarkerScaleOnWall = 0.2f;
    static constexpr float kSinkWhileFiring = 6.0f;  // units per second between shots
    static constexpr float kSinkAfterTouch = 4.0f;   // units per second after the finger is up
    static constexpr float kBounceDelay = 0.01f;
    static constexpr float kReloadSettle = 0.35f;
    static constexpr float kKickIdleDelay = 0.1f;
    static constexpr float kSwapSettle = 0.5f;
    static constexpr float kLaserDelay = 0.2f;
    static constexpr float kTooCloseAhead = 5.0f;     // a target nearer the muzzle than this is not aimed at
    static constexpr float kTargetHeight = 7.0f;      // aim point above a re-targeted enemy's feet
    // FireRate is a float (0.35 is held as 0.34999999): a gap within a microsecond of it counts as
    // equal, so "strictly more than FireRate" reads the table's decimal, not its float neighbour.
    static constexpr double kRateTolerance = 1e-6;

    void SetInfo(PlayerType type, WeaponType weapon) override;
    void Fire() override;
    void SetFirstFire(bool value) override { isFirstFire = value; }
    void SetFingerUp() override;
    void SetWeaponData(WeaponType weapon) override;
    bool GetReloadState() override { return isReload; }
    bool GetSwapState() override { return isSwap; }
    bool CheckPlayerIsDie() override { return Hp <= 0; }
    bool GetKickState() override { return isKick; }
    void OnDie() override;
    void AnimationSwapEndCallback() override;
    void AnimationEndedReload() override;
    void AnimationKick() override;
    void AnimationEndedKick() override;
    void AnimationEndedSwap() override;
    void SetCanFire() override;
    void SetIkInit() override;
    void SetEquipWeapon(WeaponType weapon) override;
    void TakeDamage(int damage) override;
    void LookAt(engine::Transform* target) override;
    void TakeDamageKickPlayer() override;
    void OnDisableJoyStick() override;
    void SetVectorBoucingStart(Vec3 vector) override { bouncingVectorStart = vector; }

    void SetBonesWeight(float value, float duration, float ikPositionWeight);
    const IkWeightSequence* BoneWeightSequence() const { return sequeceSetBoneWeight.get(); }

    void EnemyDieCallback(const EnemyDieEvent& e);
    void AmmunitionOutCallback(const AmmunitionOutEvent& e);
    void SwapGunEventCallback(const SwapGunEvent& e);

    engine::Routine IeCheckNewEnemyTarget();
    // The height of the touch that keeps a Hold gun firing, if one does.
    std::optional<float> HeldTouchHeight(const GameController* controller) const;
    engine::Routine IeBouncing();
    engine::Routine IeReloadDone();
    engine::Routine IeSetActiveLaseLine();
    engine::Routine IeAnimIdleWhenKick();
    engine::Routine IeAnimationEndedSwap();

    double lastShotTime = 0.0;
    bool isReload = false;
    bool isKick = false;
    bool isSwap = false;
    WeaponType gunSwap = WeaponType::None;
    bool isFirstFire = false;
    bool isBouncing = false;
    Vec3 bouncingVector{0.0f};
    Vec3 bouncingVectorStart{0.0f};
    float timerBouncingReturn = 0.0f;
    float yReturn = 0.0f;
    engine::RoutineHandle crtBouncing;
    WeaponType weaponTest = WeaponType::None;
    Vec3 xzPlaneNormal{0.0f, 1.0f, 0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void LaserOff();
    void LaserShown();
    void LaserOn();
    void AimStraightAhead();
    bool IsMoving() const;
    engine::Rigidbody* Body() const;
    void UpdateAimMarker();

    std::unique_ptr<IkWeightSequence> sequeceSetBoneWeight;
    std::vector<engine::RaycastHit> kickHits_; // the kick's hits being dealt (TakeDamageKickPlayer)
};
