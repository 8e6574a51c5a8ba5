/*
 * Hands the view over between two virtual cameras, keeps a target point at a fixed z distance from
 * the main camera, and shakes whichever view is in use. Start measures that distance and picks the
 * camera whose follow offset battle shakes move; Update then places the target every frame.
 * GameController supplies the followed officer, the confining box and xOffset when it sets up a
 * battle, and asks here for each zombie's spawn point.
 */
#include "battle/CameraController.h"

#include "battle/GameController.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "player/PlayerBase.h"

namespace {
void Activate(engine::VirtualCamera* camera, bool live) {
    if (!camera) return;
    // The live camera outranks the idle one by priority, 11 against 10, and the idle one's object
    // is switched off as well.
    camera->SetPriority(live ? CameraController::kLivePriority : CameraController::kIdlePriority);
    camera->gameObject()->SetActive(live);
}
} // namespace

void CameraController::Start() {
    cam = engine::Camera::main();
    if (cam && target) {
        const Vec3 c = cam->transform().position(), t = target->position();
        // Update reads only z: with the camera at z -10 and the target at 5 the offset is 15, so a
        // camera at -4 puts the target at 11.
        offset = Vec3(t.x - c.x, 0, t.z - c.z);
    }
    // Battle shakes go through this pointer, so one started before Start has run ends at once.
    _transposerBattle = virtualCameraBattle;
}

void CameraController::Update() {
    if (!target) return;
    const float camZ = cam ? cam->transform().position().z : 0.0f;
    target->SetPosition(Vec3(xOffset, kTargetHeight, camZ + offset.z));
}

void CameraController::SetActiveBattleCamera() {
    Activate(virtualCameraTestingRoom, false);
    Activate(virtualCameraBattle, true);
}

void CameraController::SetActiveTestingRoomCamera() {
    Activate(virtualCameraTestingRoom, true);
    Activate(virtualCameraBattle, false);
}

void CameraController::SetActiveCamera(CameraActiveType type) {
    if (type == CameraActiveType::Battle) SetActiveBattleCamera();
    else SetActiveTestingRoomCamera();
}

void CameraController::SetConfinerBox(engine::BoxCollider* collider) {
    // The battle view is held inside the collider's world box, read anew every frame.
    if (virtualCameraBattle) virtualCameraBattle->SetConfiner(collider);
}

void CameraController::SetTargetVirtualCam(engine::Transform* followed) {
    if (virtualCameraBattle) virtualCameraBattle->SetFollow(followed);
}

Vec3 CameraController::GetPostionSpawnEnemy() const {
    if (positionSpawnEnemys.empty()) return Vec3(0);
    // The index is only valid because the integer Range leaves out its upper bound: four points
    // give 0 to 3.
    const int i = engine::Random::Range(0, static_cast<int>(positionSpawnEnemys.size()));
    return positionSpawnEnemys[static_cast<size_t>(i)]->position();
}

void CameraController::ShakeCamera() {
    PlayerBase* officer = GameController::Instance() ? GameController::Instance()->playerController() : nullptr;
    // Without a controller or an officer the strength is still looked up, under WeaponType::None.
    const WeaponType gun = officer ? officer->EquippedWeaponType() : WeaponType::None;
    const float m = GameManager::Instance()->GetCameraShakeByWeapon(gun);
    if (SceneViewManager::Instance()->sceneView == SceneViewType::RoomTesting) ShakeTestingRoom(kShotShakeTime, m);
    else StartRoutine(IeShake(kShotShakeTime, m));
}

void CameraController::Shake(float duration, float magnitude) { StartRoutine(IeShake(duration, magnitude)); }

void CameraController::ShakeTestingRoom(float duration, float magnitude) {
    if (!virtualCameraTestingRoom) return;
    engine::Tweens::ShakePosition(virtualCameraTestingRoom->transform(), duration, magnitude, 10, 90.0f, false, false);
}

engine::Routine CameraController::IeShake(float duration, float magnitude) {
    if (!_transposerBattle) co_return;
    const Vec3 remembered = _transposerBattle->followOffset();
    float elapsed = 0;
    while (elapsed < duration) {
        // The offsets add up from frame to frame; each shake restores what it found.
        Vec3 o = _transposerBattle->followOffset();
        // Each frame moves an axis by at most magnitude: at 0.2, three frames can carry x up to
        // 0.6 from where it began.
        o.x += engine::Random::Range(-1.0f, 1.0f) * magnitude;
        o.y += engine::Random::Range(-1.0f, 1.0f) * magnitude;
        o.z = shakeDepth;
        _transposerBattle->SetFollowOffset(o);
        // Time is added before the wait, so the first displaced frame counts: 0.05 s at 0.02 s a
        // frame gives three displaced frames.
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    _transposerBattle->SetFollowOffset(remembered);
}
