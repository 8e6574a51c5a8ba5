#pragma once
// A callback that several listeners can join and leave: the framework's form of a multicast
// delegate. Add returns a ticket; Remove with that ticket takes exactly that listener out again.
//
// Invocation contract: listeners run in the order they were added. A listener added during an
// invocation is first called by the next one; a listener removed during an invocation is not
// called afterwards (even later in the same invocation).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Corvane::Core::Runtime::Utils {

template <class... Args>
class MulticastAction {
public:
    using Listener = std::function<void(Args...)>;
    using Ticket = std::uint32_t; // 0 is never handed out

    Ticket Add(Listener listener) {
        if (!listener) return 0;
        const Ticket ticket = ++lastTicket_;
        entries_.push_back({ticket, std::move(listener)});
        return ticket;
    }

    // Returns false when the ticket names no current listener.
    bool Remove(Ticket ticket) {
        for (auto& entry : entries_) {
            if (entry.ticket != ticket || !entry.listener) continue;
            entry.listener = nullptr; // emptied, not erased: an invocation may be walking the list
            ++removed_;
            if (depth_ == 0) Compact();
            return true;
        }
        return false;
    }

    void Clear() {
        for (auto& entry : entries_) entry.listener = nullptr;
        removed_ = entries_.size();
        if (depth_ == 0) Compact();
    }

    bool IsSet() const { return entries_.size() > removed_; }
    explicit operator bool() const { return IsSet(); }

    void Invoke(Args... args) {
        const std::size_t count = entries_.size(); // later additions wait for the next invocation
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the listener may remove itself (or others) while it runs.
            if (Listener listener = entries_[i].listener) listener(args...);
        }
        if (--depth_ == 0 && removed_ > 0) Compact();
    }

private:
    struct Entry {
        Ticket ticket;
        Listener listener;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
        removed_ = 0;
    }

    std::vector<Entry> entries_;
    Ticket lastTicket_ = 0;
    std::size_t removed_ = 0;
    int depth_ = 0;
};

} // namespace Corvane::Core::Runtime::Utils
