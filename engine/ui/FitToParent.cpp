/*
 * Scales an element uniformly so that its sizeDelta fits its parent's rectangle, or the canvas
 * when the parent has none.
 */
#include "engine/ui/FitToParent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FitToParent::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 own = rt->sizeDelta();
    if (own.x <= 0.0f || own.y <= 0.0f) return;
    const RectTransform* parent = rt->parentRect();
    const glm::vec2 room = parent ? parent->rect().size : RectTransform::RootLayout().local.size;
    // A 1920x1080 element in 960x1080 of room gets min(0.5, 1) = 0.5.
    const float scale = std::min(room.x / own.x, room.y / own.y);
    transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace engine
