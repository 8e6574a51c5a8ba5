#include "engine/input/Input.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <variant>

namespace engine {
namespace {
struct KeyEvent {
    std::string name;
    bool down;
};
struct DerivedPointer {
    PointerEvent event;
};
struct Listener {
    int id;
    std::function<void(const PointerEvent&)> call;
};
struct InputState {
    // Room for more keys at once than two hands hold, so a battle's first press of a key takes no
    // heap (the names themselves are short enough to live inside their strings).
    static constexpr std::size_t kKeysAtOnce = 16;
    InputState() {
        held.reserve(kKeysAtOnce);
        downThisFrame.reserve(kKeysAtOnce);
        upThisFrame.reserve(kKeysAtOnce);
    }
    std::vector<std::variant<PointerEvent, KeyEvent, DerivedPointer>> queue;
    std::vector<std::variant<PointerEvent, KeyEvent, DerivedPointer>> applying; // the queue being applied this frame
    std::vector<std::shared_ptr<Listener>> listeners;
    // The listener lists of the pointer events being applied, each pushed on top of the one before:
    // a listener may add or remove listeners while it is called.
    std::vector<std::shared_ptr<Listener>> calling;
    int nextListener = 1;
    std::vector<std::string> held, downThisFrame, upThisFrame;
    std::vector<PointerEvent> touches;
    Input::Observer observer;
};
InputState& S() {
    static InputState state;
    return state;
}
bool Has(const std::vector<std::string>& v, std::string_view name) {
    return std::find(v.begin(), v.end(), name) != v.end();
}

void ApplyPointer(const PointerEvent& e) {
    auto& touches = S().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const PointerEvent& t) { return t.finger == e.finger; });
    if (e.phase == PointerPhase::Up) {
        if (it != touches.end()) touches.erase(it);
    } else if (it != touches.end()) {
        *it = e;
    } else if (e.phase == PointerPhase::Down) {
        touches.push_back(e);
    }
    auto& calling = S().calling;
    const size_t first = calling.size();
    calling.insert(calling.end(), S().listeners.begin(), S().listeners.end());
    const size_t end = calling.size();
    for (size_t i = first; i < end; ++i) {
        const std::shared_ptr<Listener> l = calling[i];
        const auto& now = S().listeners;
        if (std::find(now.begin(), now.end(), l) != now.end()) l->call(e);
    }
    calling.resize(first);
}

void ApplyKey(const KeyEvent& e) {
    auto& s = S();
    if (e.down) {
        if (!Has(s.held, e.name)) {
            s.held.push_back(e.name);
            s.downThisFrame.push_back(e.name);
        }
    } else if (Has(s.held, e.name)) {
        s.held.erase(std::remove(s.held.begin(), s.held.end(), e.name), s.held.end());
        s.upThisFrame.push_back(e.name);
    }
}
} // namespace

void Input::QueuePointer(const PointerEvent& event) { S().queue.emplace_back(event); }
void Input::QueueKey(std::string_view name, bool down) { S().queue.emplace_back(KeyEvent{std::string(name), down}); }
void Input::QueueDerivedPointer(const PointerEvent& event) { S().queue.emplace_back(DerivedPointer{event}); }

int Input::AddPointerListener(std::function<void(const PointerEvent&)> listener) {
    int id = S().nextListener++;
    S().listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

void Input::RemovePointerListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& x) { return x->id == id; }), l.end());
}

bool Input::GetKey(std::string_view name) { return Has(S().held, name); }
bool Input::GetKeyDown(std::string_view name) { return Has(S().downThisFrame, name); }
bool Input::GetKeyUp(std::string_view name) { return Has(S().upThisFrame, name); }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<PointerEvent>& Input::touches() { return S().touches; }
bool Input::IsPointerHeld(int finger) {
    return std::any_of(S().touches.begin(), S().touches.end(), [finger](const PointerEvent& t) { return t.finger == finger; });
}

void Input::ProcessQueued() {
    auto& s = S();
    s.downThisFrame.clear();
    s.upThisFrame.clear();
    // Events queued while these are applied wait for the next frame. The two buffers trade places,
    // so steady input reuses their storage.
    s.applying.clear();
    s.applying.swap(s.queue);
    for (auto& event : s.applying) {
        if (auto* p = std::get_if<PointerEvent>(&event)) {
            if (s.observer) s.observer(p, {}, false);
            ApplyPointer(*p);
        } else if (auto* derived = std::get_if<DerivedPointer>(&event)) {
            ApplyPointer(derived->event);
        } else {
            const KeyEvent& key = std::get<KeyEvent>(event);
            if (s.observer) s.observer(nullptr, key.name, key.down);
            ApplyKey(key);
        }
    }
}

void Input::SetObserver(Observer observer) { S().observer = std::move(observer); }

void Input::Reset() {
    auto listeners = std::move(S().listeners);
    int next = S().nextListener;
    S() = InputState{};
    S().nextListener = next;
    (void)listeners; // listeners belong to components that are gone with the engine
}

} // namespace engine
