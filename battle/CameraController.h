#pragma once
// Switches between the testing-room and the battle views, confines the battle view to the map,
// shakes the view on every shot and holds the zombie spawn points.
#include <vector>

#include "core/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class Camera;
class Transform;
class VirtualCamera;
}
enum class CameraActiveType : unsigned char;

class CameraController : public engine::Component {
    friend engine::HookAccess;

public:
    void SetActiveBattleCamera();
    void SetActiveTestingRoomCamera();
    void SetActiveCamera(CameraActiveType type);
    void SetConfinerBox(engine::BoxCollider* collider);
    void SetTargetVirtualCam(engine::Transform* target);
    // One of the spawn points, each equally likely; the origin when there is none.
    Vec3 GetPostionSpawnEnemy() const;
    void ShakeCamera();
    void Shake(float duration, float magnitude);
    void ShakeTestingRoom(float duration, float magnitude);
    engine::Routine IeShake(float duration, float magnitude);

    static constexpr float kShotShakeTime = 0.05f;
    static constexpr float kShakeDepth = 8.0f; // default of shakeDepth
    static constexpr int kLivePriority = 11, kIdlePriority = 10;
    static constexpr float kTargetHeight = 0.25f;

    engine::VirtualCamera* virtualCameraTestingRoom = nullptr;
    engine::VirtualCamera* virtualCameraBattle = nullptr;
    std::vector<engine::Transform*> positionSpawnEnemys;
    engine::Camera* cam = nullptr;
    engine::Transform* target = nullptr;
    Vec3 offset{0};
    float xOffset = 0;
    // Follow offset z held while a battle shake lasts. It belongs with the battle camera's resting
    // offset: a scene whose resting z differs would see the view jump forward on every shot.
    float shakeDepth = kShakeDepth;

protected:
    void Start() override;
    void Update() override;

private:
    // The battle camera's follow offset, moved by the shake.
    engine::VirtualCamera* _transposerBattle = nullptr;
};
