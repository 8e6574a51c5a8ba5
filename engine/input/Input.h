#pragma once
// Pointer (touch or mouse) and keyboard input. Devices and scripts queue events at any time; the
// frame loop applies them at the start of a frame, in arrival order, and calls the pointer
// listeners then. Screen coordinates are pixels with the origin at the bottom-left, y up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int finger = 0;         // 0 for the mouse
    glm::vec2 position{0};  // screen pixels
    PointerPhase phase = PointerPhase::Down;
};

class Input {
public:
    static void QueuePointer(const PointerEvent& event);
    // Key names: letters "A".."Z", digits, "Space", "Escape", "Return", "Tab", "Left", "Right",
    // "Up", "Down", "F1".."F12", "LeftShift".
    static void QueueKey(std::string_view name, bool down);
    // A pointer the game makes itself out of other input (the walking keys, the game controller):
    // applied like any other, but the observer does not see it, since a replay of that input makes
    // it again.
    static void QueueDerivedPointer(const PointerEvent& event);

    // Listeners are called in registration order; one added or removed during a call takes effect
    // from the next event. Returns an id for RemovePointerListener.
    static int AddPointerListener(std::function<void(const PointerEvent&)> listener);
    static void RemovePointerListener(int id);

    static bool GetKey(std::string_view name);      // held now
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame

    static int touchCount();
    static const std::vector<PointerEvent>& touches(); // pointers held now, phase of their last event
    static bool IsPointerHeld(int finger);

    // Sees every event as the frame loop applies it, in order (a recording of the run's input),
    // derived pointers aside; nullptr: none. The key is empty for a pointer event.
    using Observer = std::function<void(const PointerEvent* pointer, std::string_view key, bool down)>;
    static void SetObserver(Observer observer);

    // Frame loop side.
    static void ProcessQueued();
    static void Reset();
};

} // namespace engine
