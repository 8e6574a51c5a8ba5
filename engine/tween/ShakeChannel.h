#pragma once
// A positional shake: the value jumps between random points around where it was when the shake
// began and comes back there exactly at the end.
//
// `vibrato` points per second (at least two in all), each `strength` (per axis) away from the origin
// in a direction turned from the opposite of the last one by up to `randomness` degrees (0 swings
// straight back and forth, 180 is any direction). With `fadeOut` the points shrink towards the end;
// with `snapping` values are rounded to whole units. Draws from the engine's random generator.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenChannel.h"

namespace engine {

class ShakeChannel : public TweenChannel {
public:
    struct Settings {
        float duration = 1;
        glm::vec3 strength{1.0f};
        int vibrato = 10;
        float randomness = 90;
        bool snapping = false;
        bool fadeOut = true;
    };

    ShakeChannel(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, Settings settings);

    void Begin() override;
    void Apply(float fraction) override; // linear fraction of the shake's time
    void End() override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(const glm::vec3&)> setter_;
    Settings settings_;
    glm::vec3 origin_{0.0f};
    std::vector<glm::vec3> points_; // offsets from the origin; the last one is zero
};

} // namespace engine
