#pragma once
// What a tween acts on: an identity that Kill(target) matches, and optionally the life of the scene
// object behind it. A tween whose object was destroyed ends silently at its next step (no value
// written, no completion callback), so setters never touch a dead object.
//
// Helpers for other subsystems are one line each, e.g. a UI element's alpha:
//   Tweens::Float([img] { return img->alpha(); }, [img](const float& a) { img->SetAlpha(a); }, 0.0f, 0.4f,
//                 TweenTarget::Of(img));
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

class Transform;

struct TweenTarget {
    const void* id = nullptr;           // what Kill(target) compares; null: no target
    std::shared_ptr<LifeToken> life;    // null: the target is not a scene object (always alive)

    static TweenTarget Of(const Object* object);
    static TweenTarget Of(const Transform& transform); // lives as long as its game object
    // Any identity whose life is that of `owner` (a component's field, a sub-object, ...).
    static TweenTarget Of(const void* id, const Object* owner);

    bool alive() const { return !life || life->alive; }
};

} // namespace engine
