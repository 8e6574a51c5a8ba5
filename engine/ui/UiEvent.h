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
        // The raise's id list grows with the listeners, not at a first press mid-battle.
        if (ids_.capacity() < listeners_.size()) ids_.reserve(listeners_.capacity());
        return id;
    }
    void RemoveListener(int id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        // The ids as they stand, in kept storage (a nested raise of this event takes its own), so
        // listeners may add and remove entries (or destroy their owner's other listeners); each call
        // runs on a copy of its listener, which may remove itself while it runs.
        std::vector<int> nested;
        std::vector<int>& ids = invoking_ > 0 ? nested : ids_;
        ids.clear();
        for (const Entry& e : listeners_) ids.push_back(e.id);
        ++invoking_;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                            [id = ids[i]](const Entry& e) { return e.id == id; });
            if (found == listeners_.end()) continue;
            const Listener call = found->call;
            call(args...);
        }
        --invoking_;
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    std::vector<int> ids_; // the outermost raise's view
    int invoking_ = 0;
    int nextId_ = 1;
};

} // namespace engine
