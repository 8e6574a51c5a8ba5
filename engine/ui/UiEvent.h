#pragma once
// A list of callbacks (a button's click, a joystick's pointer down and up, a panel's animation
// events). Listeners run in the order they were added. One added while the event is being raised
// first runs at the next raise; one removed during a raise is not called after its removal, even
// in the raise that removed it.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener (never 0).
    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        // A copy, so listeners may add and remove entries (or destroy their owner's other listeners).
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (Contains(e.id)) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    bool Contains(int id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
