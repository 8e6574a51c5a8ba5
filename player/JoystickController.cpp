/*
 * Walks the officer by the on-screen stick, or by keys that act as a finger on it. During GamePlay
 * each Update first passes key changes on, then turns the axes into the rigidbody's velocity,
 * enters the run and clamps the position. The stick's press and release events call
 * EnableStateMove and DisableStateMove, and a release starts a delayed return to idle. IsRun tells
 * SetRun whether the run has already been entered; a release clears it.
 */
#include "player/JoystickController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/GameController.h"
#include "battle/MapController.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "player/AnimatorParamerters.h"
#include "player/LineRenderGun.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"

namespace {
// Without a view manager this reports Loading, which keeps Update from moving anyone.
SceneViewType CurrentView() {
    SceneViewManager* views = SceneViewManager::Instance();
    return views ? views->sceneView : SceneViewType::Loading;
}
// The exact comparison fits SetDefaultTarget, which writes the identity rotation, whose y is
// exactly 0.
bool Turned(const engine::Transform& t) { return t.rotation().y != 0.0f; }
} // namespace

void JoystickController::OnEnable() {
    if (!Joystick) Joystick = engine::Joystick::Find(kJoystickName);
    Listen();
    IsRun = false;
}

void JoystickController::OnDisable() { Unlisten(); }

void JoystickController::SetJoystick(engine::Joystick* joystick) {
    // The old stick must lose its listeners before the pointer changes. While disabled nothing is
    // added; OnEnable does that later.
    Unlisten();
    Joystick = joystick;
    if (isActiveAndEnabled()) Listen();
}

void JoystickController::Listen() {
    // Listening twice to one stick would run each handler twice per event.
    if (!Joystick || listened_.get() == Joystick) return;
    Unlisten();
    listened_ = engine::Ref<engine::Joystick>(Joystick);
    downId_ = Joystick->onPointerDown().AddListener([this] { EnableStateMove(); });
    upId_ = Joystick->onPointerUp().AddListener([this] { DisableStateMove(); });
}

void JoystickController::Unlisten() {
    // The ids belong to the stick in listened_, whatever Joystick points to by now.
    if (engine::Joystick* stick = listened_.get()) {
        stick->onPointerDown().RemoveListener(downId_);
        stick->onPointerUp().RemoveListener(upId_);
    }
    listened_ = {};
}

bool JoystickController::CheckIsMoving() const {
    if (!rigidbody) return false;
    const Vec3 v = rigidbody->velocity();
    return v.x != 0.0f || v.z != 0.0f;
}

void JoystickController::EnableStateMove() {
    // A press by itself moves nothing: it only halts a dead officer. Walking comes from Update.
    if (playerBase && playerBase->CheckPlayerIsDie() && rigidbody) rigidbody->SetVelocity(Vec3(0.0f));
}

void JoystickController::DisableStateMove() {
    if (GameManager* manager = GameManager::Instance())
        if (PlayerProfile* profile = manager->PlayerProfile())
            if (!profile->tutorialProfile.CheckStepDone(TutorialStepType::JoyStickRotate))
                profile->tutorialProfile.SetStepDone(TutorialStepType::JoyStickRotate);
    IsRun = false;
    if (!playerBase) return;
    // Idle must not replace a kick, reload or swap animation that is still playing.
    if (playerBase->GetKickState() || playerBase->GetReloadState() || playerBase->GetSwapState()) return;
    // The handle is kept so that SetRun can cancel the idle if he walks on within the delay.
    crtSetIdleAnim = StartRoutine(IeSetPlayerIdle());
}

engine::Routine JoystickController::IeSetPlayerIdle() {
    co_await engine::Wait{kIdleDelay};
    if (playerBase) playerBase->SetAnimation(AnimatorParamerters::Ak47_Idle);
}

void JoystickController::Update() {
    if (CurrentView() != SceneViewType::GamePlay || !playerBase) return;
    // Comes before the state checks, so a key let go during a kick or swap is still noticed.
    MoveKey();
    if (playerBase->GetKickState() || playerBase->CheckPlayerIsDie() || playerBase->GetSwapState()) return;
    MovementWithJoystick();
}

Vec2 JoystickController::Axes() const {
    // With a stick the keys already act through its offset, so they are not read a second time
    // here.
    if (Joystick) return {Joystick->Horizontal(), Joystick->Vertical()};
    return isMoveKey ? KeyAxes() : Vec2(0.0f);
}

Vec2 JoystickController::KeyAxes() {
    using engine::Input;
    const float h = (Input::GetKey("D") ? 1.0f : 0.0f) - (Input::GetKey("A") ? 1.0f : 0.0f);
    const float v = (Input::GetKey("W") ? 1.0f : 0.0f) - (Input::GetKey("S") ? 1.0f : 0.0f);
    const Vec2 axes(h, v);
    // A stick's offset never reaches past its rim: a diagonal walks no faster than a straight line.
    const float length = glm::length(axes);
    // D and W together give (1, 1) with length 1.41, scaled to about (0.71, 0.71); a single key
    // stays at 1.
    return length > 1.0f ? axes / length : axes;
}

void JoystickController::MoveKey() {
    // Desktop keys: D forward, A back, W and S across. They are a finger on the stick: the keys'
    // first press puts it down, every change moves it, letting go of the last key lifts it. With the
    // stick on screen the finger is a real pointer on it (so a panel over the stick takes it, and
    // a released stick ignores it until it is lifted); without one the keys stand in for it.
    const Vec2 keys = KeyAxes();
    const bool any = keys != Vec2(0.0f);
    // Only changes go on; keys held steady send no further events.
    if (keys == lastKeys_) return;
    lastKeys_ = keys;
    if (Joystick) {
        PointKeyFinger(any, keys);
        return;
    }
    if (any && !isMoveKey) {
        isMoveKey = true;
        EnableStateMove();
    } else if (!any && isMoveKey) {
        isMoveKey = false;
        DisableStateMove();
    }
}

void JoystickController::PointKeyFinger(bool down, Vec2 axes) {
    using engine::Input;
    using engine::PointerPhase;
    if (!down) {
        // Lifts at the last point sent, and only if the key finger is down.
        if (isMoveKey) Input::QueueDerivedPointer({kKeyFinger, keyFingerAt_, PointerPhase::Up});
        isMoveKey = false;
        return;
    }
    if (!Joystick->gameObject()->activeInHierarchy()) return;  // no finger reaches a hidden stick
    // The finger goes down at the stick's centre and then moves, so the offset comes from a drag,
    // as with a real finger.
    if (!isMoveKey) Input::QueueDerivedPointer({kKeyFinger, Joystick->ScreenPointForAxes(Vec2(0.0f)), PointerPhase::Down});
    isMoveKey = true;
    keyFingerAt_ = Joystick->ScreenPointForAxes(axes);
    Input::QueueDerivedPointer({kKeyFinger, keyFingerAt_, PointerPhase::Move});
}

void JoystickController::MovementWithJoystick() {
    const Vec2 axes = Axes();
    const float v = axes.y;
    float h = axes.x;
    // The stick's right is +z, the way forward, and its up is -x.
    const Vec3 direction(-v, 0.0f, h);
    if (glm::dot(direction, direction) >= 1e-10f) SetRun(direction);
    if (playerBase->animator)
        playerBase->animator->SetFloat(AnimatorParamerters::Speed, h > 0.0f ? kForwardSpeedParam : kOtherSpeedParam);
    // Full speed only with some forward push; back or straight across is half, rounded down: Speed
    // 5 with the stick straight up gives velocity (-2, 0, 0), straight right (0, 0, 5).
    const int s = h > 0.0f ? playerBase->playerData.Speed : playerBase->playerData.Speed / 2;
    GameController* controller = GameController::Instance();
    // Only the forward part is dropped when the way is blocked. Animation speed and s were chosen
    // before, so he still moves across at full speed.
    if (h > 0.0f && controller && !controller->CheckCanMoveForward()) h = 0.0f;
    if (rigidbody) rigidbody->SetVelocity(Vec3(-v * static_cast<float>(s), 0.0f, h * static_cast<float>(s)));
    ClampPlayerPosition();
}

void JoystickController::ClampPlayerPosition() {
    if (!playerBase || playerBase->CheckPlayerIsDie()) return;
    GameController* controller = GameController::Instance();
    if (!controller || !controller->mapController()) return;
    engine::Transform& officer = playerBase->transform();
    vtPosition = officer.position();
    vtPosition.x = std::clamp(vtPosition.x, kMinX, kMaxX);
    vtPosition.z = std::max(vtPosition.z, kMinZ);
    // Applied after the lower bound, so the map's end wins if the two ever conflict.
    vtPosition.z = std::min(vtPosition.z, controller->mapController()->GetPositionEndMap().z);
    officer.SetPosition(vtPosition);
}

void JoystickController::SetRun(Vec3) {
    if (!playerBase || playerBase->CheckPlayerIsDie()) return;
    engine::Transform& officer = playerBase->transform();
    // Already running: the rest of the method is for entering the run only.
    if (IsRun) {
        if (playerBase->animator) {
            const auto state = playerBase->animator->GetCurrentAnimatorStateInfo(0);
            // The animator has fallen back to idle while he moves; clearing the flag makes the
            // next frame enter the run again.
            if (state.IsName("Police_Idle2")) IsRun = false;
        }
        if (!Turned(officer)) return;
        // A turned officer keeps facing his target; one who fires without a target is turned ahead
        // again.
        if (playerBase->IsCanFire && !playerBase->targetAtk) SetDefaultTarget();
        return;
    }
    if (Turned(officer) || !playerBase->targetAtk) SetDefaultTarget();
    // During a reload the gun's line and target object are left as they are.
    if (!playerBase->GetReloadState()) {
        if (WeaponBase* gun = playerBase->equippedWeapon; gun && gun->lineGun) {
            gun->lineGun->gameObject()->SetActive(true);
            gun->lineGun->IsOff = false;
        }
        if (playerBase->targetGun) playerBase->targetGun->gameObject()->SetActive(true);
    }
    IsRun = true;
    playerBase->SetAnimation(AnimatorParamerters::Ak47_Run);
    if (playerBase->animator) playerBase->animator->SetBool(AnimatorParamerters::Ak47_IsRun, IsRun);
    // The idle routine was started on this component, so stopping the officer's own routines would
    // not reach it.
    StopRoutine(crtSetIdleAnim);
    playerBase->StopAllRoutines();
}

void JoystickController::SetDefaultTarget() {
    if (!playerBase) return;
    engine::Transform& officer = playerBase->transform();
    officer.SetRotation(glm::quat(1, 0, 0, 0));
    if (!playerBase->animTargetPositionDefault) return;
    const Vec3 ahead = playerBase->animTargetPositionDefault->position();
    // Taking x from the officer puts the aim straight ahead of him: at x = 2 with the default
    // point at (0, 1.3, 10) he aims at (2, 1.3, 10).
    vtAimTarget = Vec3(officer.position().x, ahead.y, ahead.z);
    playerBase->SetAimTarget(vtAimTarget);
}
