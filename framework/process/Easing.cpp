/*
 * Computes each curve directly from p, keeping no state and not clamping p.
 */
#include "framework/process/Easing.h"

#include <cmath>
#include <numbers>

namespace Corvane::Core::Runtime::Process {

float Easing::Linear(float p) { return p; }
float Easing::InQuad(float p) { return p * p; }
float Easing::OutQuad(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }
// The halves meet at 0.5: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
float Easing::InOutQuad(float p) { return p < 0.5f ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p); }
float Easing::InCubic(float p) { return p * p * p; }
float Easing::OutCubic(float p) {
    const float q = 1.0f - p;
    return 1.0f - q * q * q;
}
float Easing::InOutSine(float p) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * p); }
float Easing::OutBack(float p) {
    constexpr float s = 1.70158f;
    // q runs from -1 up to 0; p = 0.5 gives q = -0.5 and about 1.088, already past 1.
    const float q = p - 1.0f;
    return 1.0f + q * q * ((s + 1.0f) * q + s);
}

} // namespace Corvane::Core::Runtime::Process
