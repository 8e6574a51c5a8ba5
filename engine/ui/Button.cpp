/*
 * Tracks the finger that holds the button and turns clicks into onClick calls, asking the canvas
 * groups afresh at each use.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

glm::vec4 Button::tint() const {
    if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed()) return {0.78f, 0.78f, 0.78f, 1.0f};
    return glm::vec4(1.0f);
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable()) pressedFinger_ = data.finger;
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Only the finger that holds the button ends the press; -1 is what pressed() reads as not
    // held.
    if (data.finger == pressedFinger_) pressedFinger_ = -1;
}

void Button::OnPointerClick(const PointerEventData& data) { Press(); }

} // namespace engine
