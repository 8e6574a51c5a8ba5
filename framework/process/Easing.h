#pragma once
// An easing curve: maps the share of an interpolation that has passed (0 to 1) to the share of the
// way the value has moved (0 at 0 and 1 at 1; may leave [0, 1] in between, as back-easing does).
// An empty curve means linear.
#include <functional>

namespace Corvane::Core::Runtime::Process {

using EaseCurve = std::function<float(float)>;

// Ready-made curves for the interpolating processes.
class Easing {
public:
    static float Linear(float p);
    static float InQuad(float p);
    static float OutQuad(float p);
    static float InOutQuad(float p);
    static float InCubic(float p);
    static float OutCubic(float p);
    static float InOutSine(float p);
    static float OutBack(float p); // overshoots a little past 1 before settling
};

} // namespace Corvane::Core::Runtime::Process
