/*
 * Wraps getters and setters for transforms and plain values and passes them to the current
 * TweenManager. The transform helpers capture a raw pointer and pair it with a target tied to the
 * game object's life, which the manager checks before a step touches the channel. Without a
 * manager, the makers log an error and return an inactive handle on which chained setters do
 * nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
TweenManager* Manager() {
    TweenManager* manager = TweenManager::Current();
    if (!manager) Log::Error("tween requested but the engine has no TweenManager");
    return manager;
}

template <class T>
Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration, TweenTarget target) {
    TweenManager* manager = Manager();
    return manager ? manager->To<T>(std::move(getter), std::move(setter), end, duration, std::move(target)) : Tween();
}

Tween Axis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    return Make<float>([t, axis] { return t->position()[axis]; },
                       [t, axis](const float& v) {
                           // The position is read again at every write and one component replaced,
                           // so MoveX and MoveY can run together: writing 5 to axis 1 of (1, 2, 3)
                           // gives (1, 5, 3).
                           glm::vec3 p = t->position();
                           p[axis] = v;
                           t->SetPosition(p);
                       },
                       end, duration, TweenTarget::Of(transform));
}
} // namespace

// The value makers take their target from the caller. A target without a life counts as alive, so
// whatever the callbacks capture must then outlast the tween.
Tween Tweens::Float(std::function<float()> g, std::function<void(const float&)> s, float end, float d, TweenTarget t) {
    return Make<float>(std::move(g), std::move(s), end, d, std::move(t));
}
Tween Tweens::Int(std::function<int()> g, std::function<void(const int&)> s, int end, float d, TweenTarget t) {
    return Make<int>(std::move(g), std::move(s), end, d, std::move(t));
}
Tween Tweens::Vector2(std::function<glm::vec2()> g, std::function<void(const glm::vec2&)> s, glm::vec2 end, float d,
                      TweenTarget t) {
    return Make<glm::vec2>(std::move(g), std::move(s), end, d, std::move(t));
}
Tween Tweens::Vector3(std::function<glm::vec3()> g, std::function<void(const glm::vec3&)> s, glm::vec3 end, float d,
                      TweenTarget t) {
    return Make<glm::vec3>(std::move(g), std::move(s), end, d, std::move(t));
}
Tween Tweens::Vector4(std::function<glm::vec4()> g, std::function<void(const glm::vec4&)> s, glm::vec4 end, float d,
                      TweenTarget t) {
    return Make<glm::vec4>(std::move(g), std::move(s), end, d, std::move(t));
}

// Writes all three components each step, so a MoveX running on the same transform would compete
// with it for x.
Tween Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return Make<glm::vec3>([t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, end, duration,
                           TweenTarget::Of(transform));
}
Tween Tweens::MoveX(Transform& transform, float end, float duration) { return Axis(transform, 0, end, duration); }
Tween Tweens::MoveY(Transform& transform, float end, float duration) { return Axis(transform, 1, end, duration); }
Tween Tweens::MoveZ(Transform& transform, float end, float duration) { return Axis(transform, 2, end, duration); }

Tween Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return Make<glm::vec3>([t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, end,
                           duration, TweenTarget::Of(transform));
}

Tween Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
    Transform* t = &transform;
    return Make<glm::vec3>([t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, end,
                           duration, TweenTarget::Of(transform));
}

Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    // One strength serves all three axes: 0.5 becomes (0.5, 0.5, 0.5). The vec3 argument selects
    // the other overload.
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    TweenManager* manager = Manager();
    if (!manager) return {};
    Transform* t = &transform;
    // The settings are filled by position, so their order must follow the fields of
    // ShakeChannel::Settings. The shake's end writes back the local position read at its start,
    // which undoes other changes made to it meanwhile.
    return manager->Shake([t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); },
                          ShakeChannel::Settings{duration, strength, vibrato, randomness, snapping, fadeOut},
                          TweenTarget::Of(transform));
}

TweenSequence Tweens::Sequence() {
    TweenManager* manager = Manager();
    return manager ? manager->Sequence() : TweenSequence();
}

// The transform tweens made here all use the transform's address as their identity, so this ends
// moves, scales and shakes together.
int Tweens::Kill(const Transform& transform, bool complete) { return Kill(static_cast<const void*>(&transform), complete); }
// The cast picks the overload below; without it this call would choose itself and recurse without
// end. TweenTarget::Of also starts from an Object pointer, so the addresses agree.
int Tweens::Kill(const Object* object, bool complete) { return Kill(static_cast<const void*>(object), complete); }
int Tweens::Kill(const void* targetId, bool complete) {
    // Current is asked directly, which skips the error Manager logs: with no manager there is
    // nothing to end and the result is 0.
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(targetId, complete) : 0;
}
int Tweens::TweensOf(const void* targetId) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->TweensOf(targetId) : 0;
}

} // namespace engine
