/*
 * Climbs from an object to its root and answers false at the first live, enabled group that is not
 * interactable; a null object yields true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components()) {
            const auto* g = c->IsAlive() ? dynamic_cast<const CanvasGroup*>(c.get()) : nullptr;
            if (g && g->enabled() && !g->interactable()) return false;
        }
    return true;
}

} // namespace engine
