/*
 * Keeps one holder in finger_: a touch (0 or above), the device (-2) or nobody (-1). Touches
 * arrive through the pointer methods and the device through SetDeviceAxes; both write the clamped
 * axes and move the handle. A touch displaces the device, and deviceLocked_ then keeps the device
 * out until its axes return to the centre.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}
} // namespace

Joystick* Joystick::Find(std::string_view name) {
    if (!World::Exists()) return nullptr;
    Joystick* inactive = nullptr;
    for (Joystick* j : World::Current().FindObjectsOfType<Joystick>(true)) {
        if (j->gameObject()->name() != name) continue;
        if (j->gameObject()->activeInHierarchy()) return j;
        if (!inactive) inactive = j;
    }
    return inactive;
}

void Joystick::SetHandle(RectTransform* handle) {
    handle_ = handle;
    Recenter();
}

float Joystick::RadiusLocal() const {
    const RectTransform* base = GetComponent<RectTransform>();
    return base ? base->rect().size.x * 0.5f * handleRange_ : 0.0f;
}

glm::vec2 Joystick::ScreenPointForAxes(glm::vec2 axes) const {
    const RectTransform* base = GetComponent<RectTransform>();
    if (!base) return {0, 0};
    const UiRect local = base->rect();
    return base->LocalToScreen(local.center() + ClampLength(axes, 1.0f) * RadiusLocal());
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (finger_ == kDeviceFinger) deviceLocked_ = true; // the finger takes over from the device
    finger_ = data.finger;
    // Runs before the listeners so that they already read the new axes. It needs finger_ set
    // first, since it ignores other fingers.
    OnDrag(data);
    onPointerDown_.Invoke();
}

void Joystick::OnDrag(const PointerEventData& data) {
    const RectTransform* base = GetComponent<RectTransform>();
    const float radius = RadiusLocal();
    if (data.finger != finger_ || !base || radius <= 0.0f) return;
    const glm::vec2 offset = base->ScreenToLocal(data.position) - base->rect().center();
    // With a radius of 100, an offset of (150, 0) becomes (1.5, 0) and is clamped to (1, 0); with
    // a dead zone of 0.1, an offset of (5, 0) reads zero.
    glm::vec2 input = ClampLength(offset / radius, 1.0f);
    if (std::sqrt(input.x * input.x + input.y * input.y) < deadZone_) input = {0, 0};
    input_ = input;
    if (RectTransform* h = handle_.get()) h->SetAnchoredPosition(input_ * radius);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.finger != finger_) return;
    finger_ = kNoFinger;
    Recenter();
    onPointerUp_.Invoke();
}

void Joystick::SetDeviceAxes(glm::vec2 axes) {
    const bool off = axes.x != 0.0f || axes.y != 0.0f;
    // Unlocking comes before the early return, so a device that centres while a finger holds the
    // stick can take it after the lift.
    if (!off) deviceLocked_ = false;
    if (finger_ >= 0 || deviceLocked_ || !gameObject()->activeInHierarchy()) return;
    if (off) {
        // The listeners run when the device takes the stick, not on its further reports while it
        // holds it.
        const bool taken = finger_ != kDeviceFinger;
        finger_ = kDeviceFinger;
        input_ = ClampLength(axes, 1.0f);
        if (RectTransform* h = handle_.get()) h->SetAnchoredPosition(input_ * RadiusLocal());
        if (taken) onPointerDown_.Invoke();
    } else if (finger_ == kDeviceFinger) {
        finger_ = kNoFinger;
        Recenter();
        onPointerUp_.Invoke();
    }
}

void Joystick::Release(bool hide) {
    // Without the lock, a device still pushed off the centre would take the stick back at its next
    // report.
    if (finger_ == kDeviceFinger) deviceLocked_ = true;
    finger_ = kNoFinger;
    Recenter();
    if (hide) gameObject()->SetActive(false);
}

void Joystick::Recenter() {
    input_ = {0, 0};
    if (RectTransform* h = handle_.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::OnEnable() { UISystem::Require().RegisterJoystick(this); }

void Joystick::OnDisable() {
    // A stick that is not on screen reads zero.
    finger_ = kNoFinger;
    Recenter();
    if (UISystem* ui = UISystem::Find()) ui->UnregisterJoystick(this);
}

} // namespace engine
