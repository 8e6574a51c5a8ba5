/*
 * Pairs the address that Kill compares with the life token a tween checks; a transform is known by
 * its own address but lives with its game object.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenTarget TweenTarget::Of(const Object* object) { return Of(object, object); }

TweenTarget TweenTarget::Of(const Transform& transform) { return Of(&transform, transform.gameObject()); }

TweenTarget TweenTarget::Of(const void* id, const Object* owner) {
    TweenTarget target;
    target.id = id;
    if (owner) target.life = owner->lifeToken();
    return target;
}

} // namespace engine
