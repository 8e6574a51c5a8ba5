/*
 * Drives the officer's combat: equipping, aiming, firing, reloading, kicking, swapping and dying.
 * Input sets IsCanFire and Update turns it into shots at the gun's rate, while events and clip
 * callbacks move the reload, kick and swap states along. Those three flags gate one another and
 * are cleared by short routines after the closing clip event, not by the event itself. Reloading,
 * kicking and swapping each hide the laser and blend the aiming weights to zero, and their closing
 * steps restore both. A dead officer ignores most callbacks.
 */
#include "player/Police.h"

#include <algorithm>
#include <optional>

#include "battle/CameraController.h"
#include "battle/Effect.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SceneViewManager.h"
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "core/events/PlayerTakeDamageEvent.h"
#include "core/events/SwapGunEvent.h"
#include "enemies/EnemyBase.h"
#include "engine/automation/Trace.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "player/AimIK.h"
#include "player/AimingComponent.h"
#include "player/AnimatorParamerters.h"
#include "player/InputController.h"
#include "player/JoystickController.h"
#include "player/LineRenderGun.h"
#include "player/LookAtIK.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerAnimator.h"
#include "player/Sensor.h"
#include "player/WeaponBase.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
SceneViewType CurrentView() {
    SceneViewManager* views = SceneViewManager::Instance();
    // Without a view manager the view counts as Loading, so neither the battle nor the test room
    // branches apply.
    return views ? views->sceneView : SceneViewType::Loading;
}
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}
} // namespace

// --- hooks ---

void Police::Awake() {
    aimingComponent = GetComponent<AimingComponent>();
    lookAtIk = GetComponent<LookAtIK>();
    aimIk = GetComponent<AimIK>();
    // Covers the model wired in the editor; SetEquipWeapon does the same for each model it shows.
    if (playerAnimation) playerAnimation->player = this;
}

void Police::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Police::EnemyDieCallback>(this));
    bus.AddListener(EventDelegate<AmmunitionOutEvent>::Of<&Police::AmmunitionOutCallback>(this));
    bus.AddListener(EventDelegate<SwapGunEvent>::Of<&Police::SwapGunEventCallback>(this));
}

// Each removal pairs with a registration in OnEnable, built from the same method and object.
void Police::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<EnemyDieEvent>::Of<&Police::EnemyDieCallback>(this));
    bus.RemoveListener(EventDelegate<AmmunitionOutEvent>::Of<&Police::AmmunitionOutCallback>(this));
    bus.RemoveListener(EventDelegate<SwapGunEvent>::Of<&Police::SwapGunEventCallback>(this));
}

void Police::Update() {
    const float dt = engine::Time::deltaTime();
    if (IsCanFire) {
        // The rate is measured from lastShotTime, which Fire sets only when a shot really goes
        // off, so a refused shot is tried again on the next frame.
        if (equippedWeapon && engine::Time::time() - lastShotTime > equippedWeapon->GetRateOfFire() + kRateTolerance) {
            Fire();
        } else if (isBouncing) {
            // Between shots the raised aim sinks a little; the next shot puts it back at
            // bouncingVectorStart.
            bouncingVector.y -= kSinkWhileFiring * dt;
            SetAimTarget(bouncingVector);
        }
    } else if (isBouncing && !isReload) {
        // After the trigger is released the aim sinks back to yReturn, the height it had before
        // the recoil. A reload pauses this.
        if (bouncingVector.y > yReturn) {
            bouncingVector.y -= kSinkAfterTouch * dt;
            SetAimTarget(bouncingVector);
        } else {
            isBouncing = false;
        }
    }
    UpdateAimMarker();
    // A kick or swap pins him in place: velocity is zeroed every frame until the flag clears.
    if ((isKick || isSwap) && Body()) Body()->SetVelocity(Vec3(0.0f));
    // The weight blends move only through this call, so they stop while the component is not
    // updated.
    if (sequeceSetBoneWeight) sequeceSetBoneWeight->Advance(dt);
}

void Police::UpdateAimMarker() {
    if (!equippedWeapon || !equippedWeapon->lineGun || !equippedWeapon->lineGun->sensor || !targetGun) return;
    Sensor* sensor = equippedWeapon->lineGun->sensor;
    // The laser line asks the same sensor through the same call. On a miss the marker stays where
    // it was.
    if (!sensor->ScanOncePerFrame()) return;
    targetGun->SetPosition(sensor->info.point);
    engine::Transform* hit = sensor->info.transform();
    const bool onWall = hit && hit->gameObject()->layer() == Layers::TargetWall;
    targetGun->SetLocalScale(Vec3(onWall ? kMarkerScaleOnWall : kMarkerScale));
}

// --- set-up and equipping ---

void Police::SetInfo(PlayerType type, WeaponType weapon) {
    // Flags from an earlier round are cleared before equipping, so no old reload, kick or swap
    // blocks the first shot.
    IsCanFire = IsChangeTarget = isReload = isKick = isSwap = isBouncing = false;
    GameController* controller = GameController::Instance();
    if (joystickController && controller && controller->Joystick)
        joystickController->SetJoystick(controller->Joystick->GetComponent<engine::Joystick>());
    playerType = type;
    // Rows are offset by one from the enum: value 1 reads row 0. A type outside the table makes
    // at() throw.
    playerData = GameManager::Instance()->playerData.rawPlayers.at(static_cast<size_t>(EnumValue(type) - 1));
    transform().SetRotation(glm::quat(1, 0, 0, 0));
    const bool battle = CurrentView() == SceneViewType::GamePlay;
    // Battle and the other views use different scales for the same model.
    transform().SetLocalScale(Vec3(battle ? kBattleScale : kRoomScale));
    // Set after playerData is loaded, since the starting health comes from that row.
    Hp = playerData.HP;
    SetEquipWeapon(weapon);
    if (equippedWeapon) equippedWeapon->Reload();
    SetAnimation(AnimatorParamerters::Ak47_Idle);
    LaserOn();
    // Equipping has just started a 1.5 s blend through SetIkInit. This call with duration 0
    // finishes it, so a newly set-up officer aims at full weight at once.
    SetBonesWeight(0.5f, 0.0f, 1.0f);
}

void Police::SetEquipWeapon(WeaponType weapon) {
    // Every model is hidden first, so at most one is visible afterwards.
    for (engine::Animator* model : players) {
        if (!model) continue;
        model->SetTrigger(AnimatorParamerters::Ak47_SwapStartEndFrame);
        model->gameObject()->SetActive(false);
    }
    const auto index = static_cast<size_t>(EnumValue(weapon));
    // A weapon without a model is logged, and the method returns with all models hidden.
    if (index >= players.size() || !players[index]) {
        engine::Log::Error("The officer has no model for " + std::string(EnumName(weapon)));
        return;
    }
    animator = players[index];
    animator->gameObject()->SetActive(true);
    // Each model has its own event relay, which must point here or its clips' reload, kick and
    // swap events reach no one.
    if (auto* relay = animator->GetComponent<PlayerAnimation>()) relay->player = this;
    // The order matters: SetIkInit takes equippedWeapon from the new model's rig, and
    // SetWeaponData then fills that gun. Reversed, the data would go to the previous gun.
    SetIkInit();
    SetWeaponData(weapon);
}

void Police::SetIkInit() {
    playerAnimator = animator ? animator->GetComponent<PlayerAnimator>() : nullptr;
    if (!playerAnimator) return;
    // SetHead also stores the head's current rotation as its rest pose, so it has to be called for
    // each newly shown model.
    if (lookAtIk) lookAtIk->SetHead(playerAnimator->head);
    if (aimIk) {
        aimIk->aimTransform = playerAnimator->aimTarget;
        aimIk->SetBone(0, playerAnimator->bone1, 0.0f);
        aimIk->SetBone(1, playerAnimator->bone2, 0.0f);
    }
    // Both bones were set up with 0 and now blend to 0.5 over 1.5 s, which eases the aim in
    // instead of snapping it.
    SetBonesWeight(0.5f, 1.5f, 1.0f);
    if (playerAnimator->weapon) playerAnimator->weapon->gameObject()->SetActive(true);
    equippedWeapon = playerAnimator->weapon;
}

void Police::SetWeaponData(WeaponType weapon) {
    if (weapon == WeaponType::None || !equippedWeapon) return;
    equippedWeapon->SetInfo(GameManager::Instance()->GetWeaponData(weapon));
    equippedWeapon->weaponType = weapon;
    // The magazine is filled after the weapon data is in place.
    equippedWeapon->Reload();
}

// Blends the overall aiming weight to ikPositionWeight and the first two bones to value. One
// sequence object is reused: a blend still running is completed before the new one starts, so two
// blends do not compete for the same weights.
void Police::SetBonesWeight(float value, float duration, float ikPositionWeight) {
    if (sequeceSetBoneWeight) sequeceSetBoneWeight->Complete();
    else sequeceSetBoneWeight = std::make_unique<IkWeightSequence>(duration);
    IkWeightSequence* sequence = sequeceSetBoneWeight.get();
    sequence->Restart(duration);
    if (aimIk) {
        AimIK* ik = aimIk;
        sequence->Join([ik] { return ik->IKPositionWeight; }, [ik](float v) { ik->IKPositionWeight = v; },
                       ikPositionWeight);
        // The lambdas keep the solver and an index, not a reference to a bone, so they stay valid
        // if the bones vector reallocates.
        for (size_t i = 0; i < 2 && i < ik->bones.size(); ++i)
            sequence->Join([ik, i] { return ik->bones[i].weight; }, [ik, i](float v) { ik->bones[i].weight = v; },
                           value);
    }
    // A zero duration applies the weights now instead of waiting for the next Update.
    if (duration <= 0.0f) sequence->Complete();
}

// --- health, facing, joystick ---

void Police::TakeDamage(int damage) {
    // Keeps a dead officer from being hurt again, so OnDie is not repeated from here.
    if (Hp <= 0) return;
    Hp -= damage;
    engine::Trace::Add("hurt", "%d %d", damage, Hp);
    // Listeners get the value before it is limited: 30 health and 50 damage raises -20, and Hp
    // then becomes 0.
    EventManager::Instance().Raise(PlayerTakeDamageEvent(Hp));
    if (Hp < 0) {
        Hp = 0;
        OnDie();
        return;
    }
    // Negative damage heals, up to the maximum: 90 + 20 with a maximum of 100 ends at 100.
    Hp = std::min(Hp, playerData.HP);
    if (Hp <= 0) OnDie();
}

void Police::OnDie() {
    // Stops pending routines first; a delayed idle trigger or laser switch-on would otherwise act
    // on the dead officer.
    StopAllRoutines();
    if (joystickController && joystickController->Joystick) joystickController->Joystick->Release(true);
    // He falls where he stands: nothing steers a dead officer, so a speed left here would carry him on.
    if (engine::Rigidbody* body = Body()) body->SetVelocity(Vec3(0.0f));
    SetAnimation(AnimatorParamerters::Ak47_Die);
    LaserOff();
    SetBonesWeight(0.0f, 0.0f, 0.0f);
    engine::Trace::Add("lose");
    engine::Trace::End();
    // Raised last, when body, animation, laser and trace are already in their final state.
    EventManager::Instance().Raise(PlayerDieEvent());
}

void Police::LookAt(engine::Transform* target) {
    if (!target) return;
    Vec3 direction = target->position() - transform().position();
    // Removes the part of the direction along the plane's normal so he turns without tilting. With
    // normal (0, 1, 0), direction (3, 2, 4) becomes (3, 0, 4).
    direction -= glm::dot(direction, xzPlaneNormal) * xzPlaneNormal;
    // A target straight above, below or at his own position leaves no direction to face.
    if (glm::dot(direction, direction) < 1e-10f) return;
    transform().SetForward(direction);
}

void Police::OnDisableJoyStick() {
    // Outside battle the stick and IsRun are left untouched.
    if (CurrentView() != SceneViewType::GamePlay) return;
    if (!joystickController) return;
    if (joystickController->Joystick) joystickController->Joystick->Release(false);
    joystickController->IsRun = false;
}

// --- re-targeting ---

void Police::EnemyDieCallback(const EnemyDieEvent&) {
    if (CurrentView() == SceneViewType::RoomTesting) return;
    StartRoutine(IeCheckNewEnemyTarget());
}

engine::Routine Police::IeCheckNewEnemyTarget() {
    // Waits for the end of the frame, so the search runs after this frame's updates and not in the
    // middle of the death event.
    co_await engine::EndOfFrame{};
    GameController* controller = GameController::Instance();
    EnemyBase* enemy = controller ? controller->GetZombieNear() : nullptr;
    if (!enemy) {
        targetAtk = nullptr;
        IsChangeTarget = false;
        co_return;
    }
    targetAtk = enemy;
    IsChangeTarget = true;
    const float muzzleZ = equippedWeapon && equippedWeapon->lineGun ? equippedWeapon->lineGun->GetPositionStartPoin().z
                                                                    : transform().position().z;
    // An enemy behind the muzzle or barely in front of it would bend the aim sharply, so the gun
    // points straight ahead and his facing is kept.
    if (enemy->transform().position().z < muzzleZ + kTooCloseAhead) {
        AimStraightAhead();
    } else {
        LookAt(enemy->centerBody ? enemy->centerBody : &enemy->transform());
        Vec3 p = enemy->transform().position() + Vec3(0.0f, kTargetHeight, 0.0f);
        if (const std::optional<float> held = HeldTouchHeight(controller)) p.y = *held;
        SetAimTarget(p);
        // The recoil position moves with the aim; otherwise Update would pull the aim back toward
        // the previous target.
        bouncingVector = p;
        SetVectorBoucingStart(p);
    }
    // Makes the next shot count as the first of a burst, so it takes its recoil base from the new
    // aim.
    isFirstFire = false;
    isBouncing = false;
}

std::optional<float> Police::HeldTouchHeight(const GameController* controller) const {
    // A Hold gun fires only while its finger is down (or a lift was lost to a swap); the finger's
    // height is the player's aim (a tank's bare head above its armour) and holds as long as it does.
    if (!IsCanFire || !equippedWeapon || equippedWeapon->GetFireType() != FireType::Hold) return std::nullopt;
    if (!controller || !controller->input) return std::nullopt;
    return controller->input->yMouse;
}

// --- firing ---

void Police::SetCanFire() {
    // A swap is not refused here: Fire turns the shot down while isSwap is set, and the request
    // stays pending until the swap ends.
    if (!isReload && !isKick) IsCanFire = true;
}

// Fires one shot if the state and magazine allow. The first shot of a burst records the aim as the
// recoil base and starts IeBouncing; later shots return the aim to that base, which IeBouncing has
// raised by then.
void Police::Fire() {
    if (CheckPlayerIsDie() || isSwap || isReload || !equippedWeapon) return;
    if (equippedWeapon->GetAmmunitionCurrent() == 0) return;
    lastShotTime = engine::Time::time();
    equippedWeapon->Fire();
    // A Tap gun gives one shot for each request, while other types stay armed and Update keeps
    // firing them.
    if (equippedWeapon->GetFireType() == FireType::Tap) IsCanFire = false;
    if (equippedWeapon->weaponType == WeaponType::Remington870 && animator)
        animator->CrossFade("Police_Shoot", 0.05f, 0, 0.0f);
    if (isFirstFire) {
        if (aimTarget) aimTarget->SetPosition(bouncingVectorStart);
        bouncingVector = bouncingVectorStart;
    } else {
        isFirstFire = true;
        timerBouncingReturn = 0.0f;
        bouncingVector = bouncingVectorStart = aimTarget ? aimTarget->position() : Vec3(0.0f);
        // Quick taps could leave an earlier bounce still waiting, and it would lift the new base a
        // second time.
        StopRoutine(crtBouncing);
        crtBouncing = StartRoutine(IeBouncing());
    }
    GameController* controller = GameController::Instance();
    if (controller && controller->cameraController) controller->cameraController->ShakeCamera();
}

engine::Routine Police::IeBouncing() {
    co_await engine::Wait{kBounceDelay};
    isBouncing = true;
    // The unraised height is saved before the lift. With a start height of 1.0 and vibration 0.5,
    // yReturn is 1.0 and the aim rises to 1.1; that becomes the burst's new base, and after
    // release the aim sinks back to 1.0.
    yReturn = bouncingVectorStart.y;
    bouncingVector.y += (equippedWeapon ? equippedWeapon->GetVibration() : 0.0f) / 5.0f;
    bouncingVectorStart = bouncingVector;
}

void Police::SetFingerUp() {
    if (CheckPlayerIsDie() || isSwap) return;
    IsCanFire = false;
    SetFirstFire(false);
    // The idle trigger is held back while he moves, so it does not cut into the running animation.
    if (CurrentView() != SceneViewType::RoomTesting && !IsMoving()) SetAnimation(AnimatorParamerters::Ak47_Idle);
}

// --- reload ---

void Police::AmmunitionOutCallback(const AmmunitionOutEvent&) {
    if (CheckPlayerIsDie()) return;
    IsCanFire = false;
    // Blocks Fire and SetCanFire until the reload clip's closing event arrives.
    isReload = true;
    engine::Trace::Add("reload", "%d", equippedWeapon ? equippedWeapon->GetAmmunitionCurrent() : -1);
    LaserOff();
    // The test room and the other views use different reload triggers.
    SetAnimation(CurrentView() == SceneViewType::RoomTesting ? AnimatorParamerters::Ak47_Reload
                                                               : AnimatorParamerters::Reload_Layer);
    SetBonesWeight(0.0f, 0.0f, 0.0f);
    engine::Log::Info("Start reload!");
}

void Police::AnimationEndedReload() {
    if (CheckPlayerIsDie()) return;
    // The aim was faded out for the reload, so it is centred before the weights blend back in over
    // 0.6 s.
    AimStraightAhead();
    if (equippedWeapon) equippedWeapon->Reload();
    StartRoutine(IeReloadDone());
    StartRoutine(IeSetActiveLaseLine());
    if (!IsMoving()) SetAnimation(AnimatorParamerters::Ak47_Idle);
    SetBonesWeight(0.5f, 0.6f, 1.0f);
    engine::Log::Info("Reload done!");
}

engine::Routine Police::IeReloadDone() {
    // Firing is allowed before the settle wait; only the end of the recoil motion is delayed.
    isReload = false;
    co_await engine::Wait{kReloadSettle};
    isBouncing = false;
}

engine::Routine Police::IeSetActiveLaseLine() {
    // The line object is shown while IsOff is still set, so it stays collapsed on the muzzle until
    // the delay has passed and the gun has had time to settle.
    LaserShown();
    co_await engine::EndOfFrame{};
    co_await engine::Wait{kLaserDelay};
    if (equippedWeapon && equippedWeapon->lineGun) equippedWeapon->lineGun->IsOff = false;
}

// --- kick ---

void Police::AnimationKick() {
    // Repeated requests are dropped, so a kick cannot restart itself or break into a swap.
    if (isKick || isSwap || CheckPlayerIsDie()) return;
    // Released before the kick begins, so stick input does not carry him through it.
    OnDisableJoyStick();
    isKick = true;
    engine::Trace::Add("kick");
    IsCanFire = false;
    if (CurrentView() != SceneViewType::RoomTesting) SetAnimation(AnimatorParamerters::Kick_Layer);
    AimStraightAhead();
    LaserOff();
    SetBonesWeight(0.0f, 0.0f, 0.0f);
    engine::Log::Info("Start kick!");
}

void Police::TakeDamageKickPlayer() {
    if (CheckPlayerIsDie()) return;
    engine::Log::Info("TakeDamageKick");
    if (!kickRaycast || !kickRaycast->Scan() || kickRaycast->hits.empty()) return;
    // A copy, as a kicked body may scan again; kept from kick to kick (taken out while in use).
    std::vector<engine::RaycastHit> hits = std::move(kickHits_);
    // Copied before the loop because the sensor's own list may change under it. A nested call
    // would find kickHits_ moved out and fill its own buffer.
    hits.assign(kickRaycast->hits.begin(), kickRaycast->hits.end());
    for (const engine::RaycastHit& hit : hits) {
        engine::Transform* t = hit.transform();
        if (!t) continue;
        // Colliders may sit on any part of a body, so the enemy component is looked up on the
        // root; hits on anything else are skipped.
        EnemyBase* enemy = t->root()->gameObject()->GetComponent<EnemyBase>();
        if (!enemy) continue;
        if (ObjectPool* pool = GameManager::Instance()->objectPool) pool->InstantiateEffect(EffectType::Kick, hit.point);
        enemy->MoveKIck();
    }
    // Hands the buffer back so its capacity is reused by the next kick.
    kickHits_ = std::move(hits);
}

void Police::AnimationEndedKick() {
    if (CheckPlayerIsDie()) return;
    OnDisableJoyStick();
    AimStraightAhead();
    SetBonesWeight(0.5f, 0.6f, 1.0f);
    // isKick stays set until this routine clears it, so Update goes on holding his velocity at
    // zero during the delay.
    StartRoutine(IeAnimIdleWhenKick());
    engine::Log::Info("Kick done!");
}

engine::Routine Police::IeAnimIdleWhenKick() {
    co_await engine::Wait{kKickIdleDelay};
    if (IsMoving()) co_return;
    if (joystickController) joystickController->IsRun = false;
    isKick = false;
    LaserOn();
    SetAnimation(AnimatorParamerters::Ak47_Idle);
}

// --- swap ---

void Police::SwapGunEventCallback(const SwapGunEvent& e) {
    // A swap asked for during a kick is dropped, not queued.
    if (isKick) return;
    OnDisableJoyStick();
    isSwap = true;
    // Only remembered here; the model changes in AnimationEndedSwap, once the putting-away clip
    // reports its end.
    gunSwap = e.weaponType;
    engine::Trace::Add("swap", "%s", std::string(EnumName(gunSwap)).c_str());
    LaserOff();
    SetBonesWeight(0.0f, 0.0f, 0.0f);
    SetAnimation(AnimatorParamerters::Ak47_SwapStart);
}

void Police::AnimationEndedSwap() {
    if (CheckPlayerIsDie()) return;
    StartRoutine(IeAnimationEndedSwap());
    // Equipping comes before the SwapEnd trigger because it replaces animator; the trigger must
    // reach the new model, not the hidden one.
    SetEquipWeapon(gunSwap);
    // The layer weight belongs to each model's animator, so the new one needs it set again. A
    // controller with a single layer has no layer 1 to set.
    if (CurrentView() != SceneViewType::RoomTesting && animator && animator->layerCount() > 1)
        animator->SetLayerWeight(1, 1.0f);
    SetAnimation(AnimatorParamerters::Ak47_SwapEnd);
}

engine::Routine Police::IeAnimationEndedSwap() {
    co_await engine::Wait{kSwapSettle};
    OnDisableJoyStick();
    // Cleared after the settle time, so Fire and SetFingerUp are refused until then. A reload cut
    // short by the swap ends here too, as its own closing event may not come from the hidden
    // model.
    isReload = isKick = isSwap = false;
}

void Police::AnimationSwapEndCallback() {
    if (CheckPlayerIsDie()) return;
    // The laser returns with the closing event of the swap, by which time equippedWeapon is the
    // new gun.
    StartRoutine(IeSetActiveLaseLine());
    SetAnimation(AnimatorParamerters::Ak47_Idle);
}

// --- helpers ---

void Police::LaserOff() {
    if (equippedWeapon && equippedWeapon->lineGun) {
        // Hiding alone is not enough: with IsOff set, a line shown again by LaserShown starts
        // collapsed at the muzzle.
        equippedWeapon->lineGun->IsOff = true;
        equippedWeapon->lineGun->gameObject()->SetActive(false);
    }
    Show(targetGun, false);
}

void Police::LaserShown() {
    if (equippedWeapon && equippedWeapon->lineGun) equippedWeapon->lineGun->gameObject()->SetActive(true);
    Show(targetGun, true);
}

// Shows the laser at full length at once; IeSetActiveLaseLine is the delayed form used after a
// reload or swap.
void Police::LaserOn() {
    LaserShown();
    if (equippedWeapon && equippedWeapon->lineGun) equippedWeapon->lineGun->IsOff = false;
}

void Police::AimStraightAhead() {
    if (aimTarget && animTargetPositionDefault) aimTarget->SetPosition(animTargetPositionDefault->position());
}

bool Police::IsMoving() const {
    return joystickController && joystickController->CheckIsMoving();
}

engine::Rigidbody* Police::Body() const {
    // Prefers the body the joystick moves, so stopping him acts on the same one; his own component
    // is the fallback.
    if (joystickController && joystickController->rigidbody) return joystickController->rigidbody;
    return GetComponent<engine::Rigidbody>();
}
