/*
 * Forwards each call on a handle to the manager's record for its slot and generation. The record
 * is looked up afresh each time and not stored, because the manager may move or recycle it between
 * calls. When the lookup fails, setters change nothing and queries return false or zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenRecord* Tween::Record() const {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Find(slot_, generation_) : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (TweenRecord* r = Record()) r->target = std::move(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenRecord* r = Record()) r->unscaled = ignore;
    return *this;
}

void Tween::Kill(bool complete) {
    // Finish takes only the slot, so the generation must be checked here or a stale handle could
    // end another tween.
    if (Record()) TweenManager::Current()->Finish(slot_, complete);
}

bool Tween::IsActive() const { return Record() != nullptr; }

float Tween::duration() const {
    const TweenRecord* r = Record();
    // A sequence keeps its length in the cursor, which grows as members are placed.
    return r ? (r->isSequence ? r->cursor : r->duration) : 0.0f;
}

float Tween::delay() const {
    const TweenRecord* r = Record();
    return r ? r->delay : 0.0f;
}

} // namespace engine
