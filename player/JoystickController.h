#pragma once
// Walks the officer across the battle map with the on-screen stick: right toward the zombies at
// full speed (unless one stands in the box just ahead), left back at half speed, up and down
// across the map; keeps him inside the map, switches the running animation and straightens the aim
// when he starts to run. On desktop, W/A/S/D are a finger on the stick.
#include "core/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Joystick;
class Rigidbody;
}
class PlayerBase;

class JoystickController : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr const char* kJoystickName = "Movement";
    static constexpr float kMinX = 0.0f, kMaxX = 16.0f, kMinZ = 76.0f;
    static constexpr float kIdleDelay = 0.35f;
    // The keys' finger on the stick, apart from the mouse (0) and the touch slots (1-10).
    static constexpr int kKeyFinger = 11;
    static constexpr float kForwardSpeedParam = 1.0f, kOtherSpeedParam = -0.7f;

    // Takes the stick (moving the pointer listeners over to it).
    void SetJoystick(engine::Joystick* joystick);
    bool CheckIsMoving() const;
    void EnableStateMove();
    void DisableStateMove();
    void MovementWithJoystick();
    void ClampPlayerPosition();
    void SetRun(Vec3 direction);
    void SetDefaultTarget();
    engine::Routine IeSetPlayerIdle();

    // The stick's axes; the keys' when there is no stick.
    Vec2 Axes() const;
    // W/A/S/D as a stick's axes: D +x, A -x, W +y, S -y, no longer than 1.
    static Vec2 KeyAxes();

    engine::Joystick* Joystick = nullptr;
    bool IsRun = false;
    engine::Rigidbody* rigidbody = nullptr;
    PlayerBase* playerBase = nullptr;
    Vec3 vtPosition{0.0f};
    bool MoveUp = false;
    float moveUpTimer = 0.0f;
    bool isMoveKey = false;  // the keys' finger is down
    float timerMove = 0.0f;
    engine::RoutineHandle crtSetIdleAnim;
    Vec3 vtAimTarget{0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen();
    void Unlisten();
    void MoveKey();
    void PointKeyFinger(bool down, Vec2 axes);

    engine::Ref<engine::Joystick> listened_;
    int downId_ = 0;
    int upId_ = 0;
    Vec2 lastKeys_{0.0f};
    Vec2 keyFingerAt_{0.0f};
};
