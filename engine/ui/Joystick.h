#pragma once
// The on-screen stick. Its object's rectangle is the stick's base; a finger put down on it and
// dragged gives the axes: the finger's offset from the base's centre divided by the radius (half
// the base's width times `handleRange`), clamped to length 1, so each axis is in [-1, 1]. The
// optional handle (a child element anchored at the base's centre) follows the finger within the
// radius. Lifting the finger springs the stick back to the centre and calls the pointer-up
// listeners; putting it down calls the pointer-down listeners.
// Release() springs the stick back without a lift (the finger that held it no longer moves it and
// its lift reports nothing); releasing with hiding also deactivates the control.
// A game controller's stick can hold it too (SetDeviceAxes).
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public PointerHandler {
public:
    // A joystick whose object has that name (active ones first), or null.
    static Joystick* Find(std::string_view name);

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    glm::vec2 Direction() const { return input_; }
    bool held() const { return finger_ != kNoFinger; }
    bool heldByDevice() const { return finger_ == kDeviceFinger; }

    UiEvent<>& onPointerDown() { return onPointerDown_; }
    UiEvent<>& onPointerUp() { return onPointerUp_; }

    void SetHandle(RectTransform* handle);
    RectTransform* handle() const { return handle_.get(); }
    // The radius as a share of half the base's width (1 = the base's edge).
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float range) { handleRange_ = range; }
    // Offsets shorter than this share of the radius read as zero.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float zone) { deadZone_ = zone; }

    void Release(bool hide);

    // A device's stick (a game controller's) moving this stick as a finger would: axes off the
    // centre hold it (the pointer-down listeners run when it is taken), back at the centre lift it
    // (the pointer-up listeners run). A finger on the stick wins; after Release the device must
    // come back to the centre before it holds the stick again.
    void SetDeviceAxes(glm::vec2 axes);

    // Where a finger must be for the given axes (clamped to length 1), in screen pixels.
    glm::vec2 ScreenPointForAxes(glm::vec2 axes) const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Recenter();
    float RadiusLocal() const;

    UiEvent<> onPointerDown_;
    UiEvent<> onPointerUp_;
    Ref<RectTransform> handle_;
    float handleRange_ = 1.0f;
    float deadZone_ = 0.0f;
    static constexpr int kNoFinger = -1;
    static constexpr int kDeviceFinger = -2;

    glm::vec2 input_{0.0f};
    int finger_ = kNoFinger;
    bool deviceLocked_ = false; // released while the device held it off the centre
};

} // namespace engine
