#pragma once
// What a layer is playing: the answer of Animator::GetCurrentAnimatorStateInfo.
#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;      // AnimatorHash of the state's name; 0 when nothing plays
    float normalizedTime = 0;   // whole part: loops done; keeps growing past 1 on one-shot clips
    float length = 0;           // seconds of one pass at the state's speed
    float speed = 1;            // the state's speed times its speed parameter
    bool loop = false;

    bool IsName(std::string_view name) const { return shortNameHash == AnimatorHash::StringToHash(name); }
};

} // namespace engine
