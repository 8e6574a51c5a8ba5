#pragma once
// A pressable element: a tap (finger down and lifted again over the button) calls the onClick
// listeners while the button and every canvas group above it are interactable. It needs a graphic
// that is a ray-cast target on its object or below it to be hit.
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    UiEvent<>& onClick() { return onClick_; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable itself and within every canvas group above it.
    bool IsInteractable() const;
    bool pressed() const { return pressedFinger_ >= 0; }
    // The shade of the graphics on the button's object: darker while pressed, faded when not
    // interactable, untouched otherwise.
    glm::vec4 tint() const;

    // Calls the listeners as a tap would (when interactable).
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override { pressedFinger_ = -1; }

private:
    UiEvent<> onClick_;
    bool interactable_ = true;
    int pressedFinger_ = -1;
};

} // namespace engine
