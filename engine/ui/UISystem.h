#pragma once
// The interface's share of the engine: it knows the live canvases, turns pointer events into
// presses, drags, lifts and clicks on the topmost element under each finger, answers whether a
// screen point is over the interface, finds elements by name, fills the draw list, and connects
// the automation seams (`click NAME`, `stick X Y`, the visible panels in the state dump).
//
// It is made on demand by the first canvas or joystick that is enabled and lives as long as the
// engine. Pointer events arrive through the engine's input listeners at the start of a frame, so
// button listeners run before any Update of that frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SharedBackground.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Joystick;
class RectTransform;

class UISystem : public EngineSystem {
public:
    // The finger the `stick` automation holds the joystick with (the script's taps use 9).
    static constexpr int kStickFinger = 8;

    UISystem();
    ~UISystem() override;

    // The running engine's interface system: null when there is none yet (Find) or made now (Require).
    static UISystem* Find();
    static UISystem& Require();

    // True when the screen point (pixels, origin bottom-left) is over an element that takes
    // pointer events: a ray-cast target graphic on an enabled canvas whose groups block ray casts.
    static bool IsPointerOverUI(glm::vec2 screen);

    // The topmost ray-cast target under the screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;

    // The element of that name: one that is active in the hierarchy if there is one, else any.
    static RectTransform* FindElement(std::string_view name);
    // True when a finger put down on the element's centre would land on it (or on one of its
    // children): it is on screen, active, and no panel, dim or fade covers it there.
    static bool IsReachable(const RectTransform& element);

    // Every visible graphic of every enabled canvas, in drawing order.
    void BuildDrawList(UiDrawList& list) const;

    // Names of the animated panels that are visible now, in creation order (the shared dim
    // background is not a panel and is left out).
    static std::vector<std::string> VisiblePanelNames();
    // Whether the panel of that name is among them; allocates nothing (polled every frame).
    static bool IsPanelVisible(std::string_view name);

    // Called by canvases and joysticks as they are enabled and disabled.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void RegisterJoystick(Joystick* joystick);
    void UnregisterJoystick(Joystick* joystick);

    // Draws the interface through the renderer's 2D painter in the Render phase (when one records).
    UiPainter& painter() { return painter_; }

    // The dim background shared by the panels that ask for one.
    SharedBackground& background() { return background_; }

    void OnPhase(FramePhase phase) override;

private:
    struct Press {
        int finger;
        Ref<Component> handler;
        glm::vec2 pressPosition;
    };

    void OnPointer(const PointerEvent& e);
    void OnDown(const PointerEvent& e);
    void OnMove(const PointerEvent& e);
    void OnUp(const PointerEvent& e);
    Press* FindPress(int finger);
    // Canvases in drawing order (sorting order, then registration); stale entries dropped.
    // The enabled canvases by sorting order, in storage kept for the next call (a pointer's ray cast
    // asks every frame); valid until the next call.
    const std::vector<Canvas*>& OrderedCanvases() const;
    Joystick* StickJoystick() const;
    void DriveStick(bool hold, glm::vec2 axes);

    SharedBackground background_;
    UiPainter painter_;
    UiDrawList drawList_;
    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<Canvas*> orderedCanvases_;
    std::vector<Ref<Joystick>> joysticks_;
    std::vector<Press> presses_;
    int listenerId_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickPosition_{0.0f};
};

} // namespace engine
