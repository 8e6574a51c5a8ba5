#pragma once
// Moves a number from start towards end at a constant speed (units per second) until it is within
// epsilon of end, reporting every new value through TimeUpdateCallback; at the end the value is
// set to end exactly and reported once more.
//
// speed must point from start to end: the constructor keeps its sign as given (a speed pointing
// away never arrives). A step that would carry the value past end stops at end, so a fast process
// with a small epsilon still arrives instead of overshooting for ever.
#include "framework/process/Process.h"

namespace Corvane::Core::Runtime::Process {

using OnValueUpdate = Utils::MulticastAction<float>;

class LinearInterpolateProcess : public Process {
public:
    LinearInterpolateProcess(float start, float end, float speed, float epsilon);

    void Update(float dt) override;
    void Pause(bool isPause) override {}
    void OnBegin() override {}
    void OnTerminate() override;

    // Reports Current through TimeUpdateCallback.
    virtual void TimedUpdate();

    OnValueUpdate TimeUpdateCallback;
    float start = 0;
    float end = 0;
    float speed = 0;
    float epsilon = 0;
    float Current = 0;
};

} // namespace Corvane::Core::Runtime::Process
