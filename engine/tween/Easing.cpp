/*
 * Turns a tween's progress into an eased fraction by handing each curve to its tweeny function,
 * and finds curves by name. The switch in Evaluate and the name table are separate lists, so a new
 * curve needs an entry in both. Both methods work from their arguments and constants alone.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <utility>

#include <tweeny/tweeny.h>

namespace engine {
namespace {
using E = tweeny::easing;

// The count is written out, so a sixteenth name needs it raised or the initializer no longer
// compiles.
constexpr std::array<std::pair<std::string_view, Ease>, 15> kNames = {{
    {"linear", Ease::Linear},     {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad}, {"inSine", Ease::InSine},     {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine}, {"inCubic", Ease::InCubic},   {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inBack", Ease::InBack},   {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack}, {"outBounce", Ease::OutBounce}, {"outElastic", Ease::OutElastic},
}};
} // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's rounding, so a finished tween lands on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    // Running from 0 to 1 makes the result the fraction itself: InQuad at t = 0.5 gives 0.25.
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is no enumerator, which is then treated as linear.
    return t;
}

// Compares the whole name, case included, so "outQuad" is found and "OutQuad" is not.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

} // namespace engine
