#pragma once
// Moves a 3D value from fromVector3 to toVector3 over duration seconds, after an optional delay,
// shaped by an easing curve (none = linear). TimeUpdated() computes curVector3 after every step
// that does not end the process; subclasses override it to apply the value somewhere. At the end
// the exact end value is applied, then onCompletedAction runs.
//
// Step rules: while delaying, the step that reaches the delay restarts the clock at 0 (the rest of
// that step is dropped); afterwards the step that reaches duration ends the process.
//
// Poolable: Reset() rewinds it; SetInfo empties Attached so a recycled process has no old successors.
#include <functional>

#include <glm/vec3.hpp>

#include "framework/pool/IPoolable.h"
#include "framework/process/Easing.h"
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

class Vector3InterpolateProcess : public Process, public Pool::IPoolable {
public:
    void SetInfo(const glm::vec3& from, const glm::vec3& to, float duration, float delay = 0.0f,
                 EaseCurve easeCurve = {}, std::function<void()> onCompletedAction = {});

    void Update(float dt) override;
    void Pause(bool isPause) override {}
    void OnBegin() override { t = 0; }
    void OnTerminate() override;
    void Reset() override { t = 0; }

    virtual void TimeUpdated();

    glm::vec3 fromVector3{0.0f};
    glm::vec3 toVector3{0.0f};
    float t = 0;        // seconds in the current phase (delay, then interpolation)
    float duration = 0;
    float delay = 0;
    bool isDelaying = false;
    std::function<void()> onCompletedAction;
    EaseCurve easeCurve;
    glm::vec3 curVector3{0.0f};

protected:
    // Share of the way moved: t / duration through the curve (1 for a process without duration,
    // which would otherwise divide by zero).
    float Progress() const;
};

} // namespace Corvane::Core::Runtime::Process
