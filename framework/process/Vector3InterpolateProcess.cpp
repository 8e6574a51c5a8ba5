/*
 * Update advances one clock through the delay and then the interpolation, and TimeUpdated turns
 * that clock into a vector through Progress.
 */
#include "framework/process/Vector3InterpolateProcess.h"

#include <utility>

namespace Corvane::Core::Runtime::Process {

void Vector3InterpolateProcess::SetInfo(const glm::vec3& from, const glm::vec3& to, float duration, float delay,
                                        EaseCurve easeCurve, std::function<void()> onCompletedAction) {
    fromVector3 = from;
    toVector3 = to;
    this->duration = duration;
    this->delay = delay;
    // A zero or negative delay skips the waiting phase. The clock t is not touched here; OnBegin
    // or Reset rewinds it.
    isDelaying = delay > 0;
    this->easeCurve = std::move(easeCurve);
    this->onCompletedAction = std::move(onCompletedAction);
    Attached.clear();
}

void Vector3InterpolateProcess::Update(float dt) {
    t += dt;
    if (isDelaying) {
        if (t >= delay) {
            t = 0;
            isDelaying = false;
        }
        return;
    }
    if (t >= duration) {
        State = ProcessState::TERMINATED; // OnTerminate applies the end value
        return;
    }
    TimeUpdated();
}

void Vector3InterpolateProcess::OnTerminate() {
    // Removes any overshoot: with duration 2 and t at 2.1, the curve receives 1 instead of 1.05.
    t = duration;
    TimeUpdated();
    if (onCompletedAction) onCompletedAction();
}

float Vector3InterpolateProcess::Progress() const {
    float p = duration > 0 ? t / duration : 1.0f;
    if (easeCurve) p = easeCurve(p);
    return p;
}

// From 2 to 6 at progress 0.25 a component becomes 3. Progress is not clamped, so a curve may
// carry the value beyond either end.
void Vector3InterpolateProcess::TimeUpdated() { curVector3 = fromVector3 + (toVector3 - fromVector3) * Progress(); }

} // namespace Corvane::Core::Runtime::Process
