/*
 * Carries each touch from press to lift as one fire request to the officer. OnPointer receives
 * presses and lifts and keeps two finger lists; OnFingerDown sets target, aim point and fire
 * request, Update passes held fingers on to OnFingerUpdate, and EndTouch closes the request.
 * mousePos and yMouse keep the aim between these calls, so a drag only has to change its height.
 */
#include "player/InputController.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/LineRenderGun.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"

void InputController::OnEnable() {
    // The listener captures this, so it has to be removed again in OnDisable.
    listener_ = engine::Input::AddPointerListener([this](const engine::PointerEvent& e) { OnPointer(e); });
}

void InputController::OnDisable() {
    engine::Input::RemovePointerListener(listener_);
    // Lifts are not heard while disabled; a finger left in the lists would still count as held
    // after the next OnEnable.
    held_.clear();
    onView_.clear();
}

void InputController::OnPointer(const engine::PointerEvent& e) {
    switch (e.phase) {
    case engine::PointerPhase::Down:
        if (std::find(held_.begin(), held_.end(), e.finger) == held_.end()) held_.push_back(e.finger);
        // A finger put down on a widget is in held_ but not here, which decides at its lift
        // whether the request ends unconditionally.
        if (!OverUI(e) && std::find(onView_.begin(), onView_.end(), e.finger) == onView_.end())
            onView_.push_back(e.finger);
        OnFingerDown(e);
        break;
    case engine::PointerPhase::Up: {
        held_.erase(std::remove(held_.begin(), held_.end(), e.finger), held_.end());
        const auto down = std::find(onView_.begin(), onView_.end(), e.finger);
        const bool wentDownOnView = down != onView_.end();
        if (wentDownOnView) onView_.erase(down);
        // A finger that went down on the view ends its request wherever it lifts: over a widget
        // the lift would otherwise be lost and a Hold gun would fire its magazine empty.
        if (wentDownOnView) EndTouch();
        else OnFingerUp(e);
        break;
    }
    // Nothing to do: Update reads the current positions from Input::touches().
    case engine::PointerPhase::Move:
        break;
    }
}

void InputController::Update() {
    DesktopKeys();
    // Every held finger gets an update each frame, moved or not.
    for (const engine::PointerEvent& touch : engine::Input::touches())
        if (std::find(held_.begin(), held_.end(), touch.finger) != held_.end()) OnFingerUpdate(touch);
}

void InputController::DesktopKeys() {
    using engine::Input;
    auto visible = [](std::string_view name) { return engine::UISystem::IsPanelVisible(name); };
    // Kick has no counterpart on the menu bar, so these keys do nothing there.
    const bool kick = Input::GetKeyDown("F") || Input::GetKeyDown("Space");
    if (visible(kHudPanel)) {
        if (Input::GetKeyDown("R")) PressButton(kHudReload);
        if (kick) PressButton(kHudKick);
        if (Input::GetKeyDown("Q")) PressButton(kHudSwap);
        if (Input::GetKeyDown("Escape")) PressButton(kHudPause);
    } else if (visible(kMenuBar)) {
        if (Input::GetKeyDown("R")) PressButton(kMenuReload);
        if (Input::GetKeyDown("Q")) PressButton(kMenuSwap);
    }
}

bool InputController::PressButton(std::string_view name) {
    // Only where a finger could press it: shown, and not under a panel, a dim or the fade.
    engine::RectTransform* element = engine::UISystem::FindElement(name);
    if (!element || !engine::UISystem::IsReachable(*element)) return false;
    auto* button = element->GetComponent<engine::Button>();
    if (!button) return false;
    button->Press();
    return true;
}

PlayerBase* InputController::Officer() const {
    // SetInit's controller goes first; without one the global instance serves.
    GameController* controller = gameController ? gameController : GameController::Instance();
    return controller ? controller->playerController() : nullptr;
}

bool InputController::IsBlocking(PlayerBase* officer) const {
    // No officer counts as not blocked, so callers test for null themselves.
    if (!officer) return false;
    if (officer->CheckPlayerIsDie() || officer->GetReloadState() || officer->GetSwapState() || officer->GetKickState())
        return true;
    // An empty magazine blocks new touches and drags; having no weapon does not.
    return officer->equippedWeapon && officer->equippedWeapon->GetAmmunitionCurrent() <= 0;
}

bool InputController::OverUI(const engine::PointerEvent& finger) {
    return engine::UISystem::IsPointerOverUI(finger.position);
}

Vec3 InputController::GetMouseWorldPosition(const engine::PointerEvent& finger) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vec3(0.0f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(finger.position), hit, kRayLength, shootRaycastLayer))
        return Vec3(0.0f);
    return hit.point;
}

void InputController::OnFingerDown(const engine::PointerEvent& finger) {
    PlayerBase* officer = Officer();
    if (OverUI(finger) || IsBlocking(officer) || !officer) return;
    officer->SetFirstFire(false);
    mousePos = GetMouseWorldPosition(finger);
    // The origin is the raycast's sign for a miss, so a point within 0.00001 of it is dropped and
    // the former target and aim stay.
    if (glm::dot(mousePos, mousePos) < 1e-10f) return;
    GameController* controller = gameController ? gameController : GameController::Instance();
    EnemyBase* enemy = controller ? controller->GetZombieNear() : nullptr;
    if (enemy) {
        const Vec3 at = enemy->transform().position();
        // Only x and z come from the zombie: a touch at (1, 1.4, 8) with a zombie at (0.5, 0, 12)
        // aims at (0.5, 1.4, 12), so the finger still chooses the height.
        mousePos.x = at.x;
        mousePos.z = at.z;
        const float muzzleZ = officer->equippedWeapon && officer->equippedWeapon->lineGun
                                  ? officer->equippedWeapon->lineGun->GetPositionStartPoin().z
                                  : officer->transform().position().z;
        // A zombie with a smaller z than the muzzle has already passed the gun's start point. The
        // aim then goes to the default point, height included, and the officer does not turn.
        if (at.z < muzzleZ) {
            if (officer->animTargetPositionDefault) mousePos = officer->animTargetPositionDefault->position();
        } else {
            officer->LookAt(enemy->centerBody ? enemy->centerBody : &enemy->transform());
        }
    } else if (officer->animTargetPositionDefault) {
        // Without a zombie only x is replaced; height and depth stay where the finger's ray hit.
        mousePos.x = officer->animTargetPositionDefault->position().x;
    }
    yMouse = mousePos.y;
    // May be null, which clears the target of an earlier touch. Target and aim are set before
    // SetCanFire asks for the shot.
    officer->targetAtk = enemy;
    officer->SetAimTarget(mousePos);
    officer->SetCanFire();
}

void InputController::OnFingerUpdate(const engine::PointerEvent& finger) {
    PlayerBase* officer = Officer();
    if (OverUI(finger) || IsBlocking(officer) || !officer || officer->CheckPlayerIsDie()) return;
    if (!officer->equippedWeapon || officer->equippedWeapon->GetFireType() != FireType::Hold || !officer->IsCanFire)
        return;
    const Vec3 p = GetMouseWorldPosition(finger);
    // Compared with the last height taken, not the last frame's: from 1.400, a move to 1.410 is
    // ignored, but a further one to 1.420 counts, so a slow drag still gets through.
    if (std::fabs(p.y - yMouse) <= kDragThreshold) return;
    yMouse = mousePos.y = p.y;
    if (officer->aimTarget) mousePos.x = officer->aimTarget->position().x;
    officer->SetVectorBoucingStart(Vec3(mousePos.x, p.y, mousePos.z));
}

void InputController::OnFingerUp(const engine::PointerEvent& finger) {
    // Reached only by fingers that did not go down on the view.
    if (OverUI(finger)) return;
    EndTouch();
}

void InputController::EndTouch() {
    PlayerBase* officer = Officer();
    if (!officer || officer->CheckPlayerIsDie()) return;
    officer->SetFingerUp();
}
