#pragma once
// Opacity and interaction for a whole subtree of interface elements: its alpha multiplies every
// graphic below it, and a group that does not block ray casts (or is not interactable) makes its
// elements let pointers through (or ignore presses). Groups nest by multiplying and and-ing.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // True when every enabled group on the object and its ancestors is interactable.
    static bool InteractableAt(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
