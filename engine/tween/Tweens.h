#pragma once
// Shorthands for the running engine's TweenManager: value tweens through a getter and a setter, and
// the transform tweens the game uses. Transform tweens are targeted at the transform (Kill(transform)
// ends them) and end silently when its object is destroyed. With no TweenManager in the engine they
// log an error and return an inactive handle.
//
//   Tweens::MoveZ(zombie->transform(), z + push, 1.0f);
//   Tweens::Int([&] { return cache; }, [&](const int& v) { cache = v; }, total, 0.5f, TweenTarget::Of(this));
//   Tweens::Kill(transform());                 // stop, leaving values where they are
//   Tweens::Kill(transform(), true);           // jump to the ends and run the completion callbacks
#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    static Tween Float(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                       float duration, TweenTarget target = {});
    static Tween Int(std::function<int()> getter, std::function<void(const int&)> setter, int end, float duration,
                     TweenTarget target = {});
    static Tween Vector2(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                         glm::vec2 end, float duration, TweenTarget target = {});
    static Tween Vector3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                         glm::vec3 end, float duration, TweenTarget target = {});
    static Tween Vector4(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                         glm::vec4 end, float duration, TweenTarget target = {});

    // World position, one of its coordinates, local position and local scale.
    static Tween Move(Transform& transform, glm::vec3 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
    static Tween Scale(Transform& transform, glm::vec3 end, float duration);
    // Shakes the local position around where it is (see ShakeChannel for the parameters).
    static Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);

    static TweenSequence Sequence();

    // Ends every tween of that target (see TweenManager::Kill). Returns how many ended.
    static int Kill(const Transform& transform, bool complete = false);
    static int Kill(const Object* object, bool complete = false);
    static int Kill(const void* targetId, bool complete = false);
    static int TweensOf(const void* targetId);
};

} // namespace engine
