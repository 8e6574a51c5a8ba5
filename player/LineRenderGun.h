#pragma once
// The gun's laser line: from the muzzle to whatever the gun's sensor sees, or to a far point when it
// sees nothing. Switched off, the line collapses onto the muzzle.
#include "core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Transform;
}
class Sensor;

class LineRenderGun : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr float kWidth = 0.2f;

    Vec3 GetPositionStartPoin() const;
    engine::Transform* GetStartPointTrans() const { return startPoint; }

    // Laser switched off: the line collapses to the muzzle.
    bool IsOff = false;

    // Editor values.
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPointTrans = nullptr;
    Sensor* sensor = nullptr;

    engine::LineRenderer* lineRender = nullptr;
    Vec3 endPoint{0.0f};

protected:
    void Start() override;
    void Update() override;
};
