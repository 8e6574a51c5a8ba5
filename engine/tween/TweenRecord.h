#pragma once
// Internal: the manager's slot for one tween or sequence. Only Tween, TweenSequence and
// TweenManager use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

struct TweenRecord {
    std::uint32_t generation = 1;
    bool active = false;
    bool started = false;   // the delay is over and the start value was read
    bool isSequence = false;
    bool unscaled = false;  // steps by unscaled time
    TweenTarget target;
    double elapsed = 0;     // seconds since creation, delay included
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    std::unique_ptr<TweenChannel> channel; // null for sequences and callbacks
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // Sequences: members, where the next Append goes and where the last appended member starts.
    std::vector<Tween> members;
    float cursor = 0;
    float lastStart = 0;
};

} // namespace engine
