#pragma once
// Easing curves for tweens (tweeny's equations). Evaluate maps progress t in [0, 1] to the eased
// fraction: 0 at t = 0 and 1 at t = 1 for every curve; "back" and "elastic" overshoot in between.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InSine, OutSine, InOutSine,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "linear", "inOutQuad", "outBack", ... (the enumerator's name with a lower-case first letter).
    static std::optional<Ease> Parse(std::string_view name);
};

} // namespace engine
