#pragma once
// Implemented by components that take pointer events from the interface (buttons, the joystick,
// tap catchers). A finger that goes down on an element is handed to the first component
// implementing this on the topmost element under it or on that element's ancestors; that
// component then gets the finger's drags and its lift, and a click when the finger is lifted over
// the same component's elements.
#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    int finger = 0;
    glm::vec2 position{0.0f};       // screen pixels now
    glm::vec2 pressPosition{0.0f};  // screen pixels where the finger went down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) {}
    virtual void OnPointerUp(const PointerEventData& data) {}
    virtual void OnPointerClick(const PointerEventData& data) {}
};

} // namespace engine
