#pragma once
// The game's one publish/subscribe bus, keyed by event class. Raise calls, synchronously and in
// registration order, every handler registered for exactly the event's run-time class (handlers
// of a base class are not called). A raise works on the handler list as it stood when it began:
// handlers added or removed meanwhile, by a handler or a nested raise, count from the next raise.
// Main thread only; no locks.
#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/EventDelegate.h"
#include "core/GameEvent.h"

namespace Corvane::Core::Runtime::EventManager {

class EventManager {
public:
    // Handlers are also reachable as EventManager::EventDelegate<T>.
    template <class T>
    using EventDelegate = ::Corvane::Core::Runtime::EventManager::EventDelegate<T>;

    // The bus every component uses; created on first use, never reset.
    static EventManager& Instance();

    // A separate bus (tests); the game uses Instance().
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // A second registration of the same handler is ignored. A registration left by a destroyed
    // object whose address a new object now has is replaced, not mistaken for this one.
    template <class T>
    void AddListener(const EventDelegate<T>& handler) {
        if (auto found = delegateLookup.find(handler.Key()); found != delegateLookup.end()) {
            if (found->second.TargetAlive()) return;
            Remove(typeid(T), found->second.wrapperId);
            Forget(found);
        }
        Wrapper wrapper{handler.erasedInvoke(), handler.target(), handler.Life(), nextWrapperId_++};
        Remember(handler.Key(), Registration{wrapper.id, handler.Life()});
        Append(typeid(T), std::move(wrapper));
    }

    // Removing a handler that is not registered does nothing.
    template <class T>
    void RemoveListener(const EventDelegate<T>& handler) {
        auto found = delegateLookup.find(handler.Key());
        if (found == delegateLookup.end()) return;
        Remove(typeid(T), found->second.wrapperId);
        Forget(found);
    }

    // Raising an event nobody listens to does nothing.
    inline void Raise(const GameEvent& e);

    // Registered handlers over all event classes.
    int DelegateLookupCount() const { return static_cast<int>(delegateLookup.size()); }

private:
    // The bus's form of a handler: the delegate's call, flat (one indirect call per handler, the
    // call made for its class and method).
    struct Wrapper {
        EventDelegate<GameEvent>::ErasedInvoke invoke;
        void* target;
        // Never null here: a target that is no scene object gets a life that never ends, which
        // spares the raise a branch.
        std::shared_ptr<engine::LifeToken> life;
        std::uint64_t id;
        void operator()(const GameEvent& e) const {
            if (life->alive) [[likely]] invoke(target, e);
        }
    };
    // One event class's handlers in order. While a raise walks the list it is never changed in
    // place: a change then moves the list among the retired (its storage, which the raise walks,
    // goes with it and stays put) and puts a copy in its place, until the last raise of the class is
    // over, which gives a raise its fixed view. Outside raises the list is changed in place, so
    // subscribing and unsubscribing in steady play reuses storage. A raise to a single handler is
    // no walk (there is nothing after the call to keep a view for).
    struct Handlers {
        std::vector<Wrapper> list;
        int raising = 0;
        std::vector<std::vector<Wrapper>> retired;
        std::vector<Wrapper>& Writable();
        void ReleaseRetired(); // out of line: raisers inline the walk, not this

    };
    // What the lookup keeps of a handler: its wrapper, and its target's life when that is a scene object.
    struct Registration {
        std::uint64_t wrapperId;
        std::shared_ptr<engine::LifeToken> life;
        bool TargetAlive() const { return !life || life->alive; }
    };

    inline void RaiseTo(Handlers* handlers, const GameEvent& e);
    using Lookup = std::unordered_map<HandlerKey, Registration, HandlerKeyHash>;
    // Lookup entries of removed handlers are kept (a few) and reused by later registrations: a
    // zombie subscribes at every spawn and unsubscribes at every return, and a fresh entry each
    // time would allocate.
    void Remember(const HandlerKey& key, Registration registration);
    void Forget(Lookup::iterator entry);
    static constexpr std::size_t kSpareLookupEntries = 64;

    void Append(std::type_index eventType, Wrapper wrapper);
    void Remove(std::type_index eventType, std::uint64_t wrapperId);

    // Entries are never erased (a raise may hold one); a class nobody listens to any more keeps an
    // empty list.
    std::unordered_map<std::type_index, Handlers> delegates;
    // Raise's way to its class's handlers: a small open-addressed table keyed by the address of the
    // class's type_info, in front of the map (whose key hashes the class's name). Filled by raises,
    // emptied when a class gets its first handler; a class the table has no room for is looked up in
    // the map each time.
    struct Shortcut {
        const std::type_info* type = nullptr;
        Handlers* handlers = nullptr; // null: nobody listens to the class
    };
    static constexpr std::size_t kShortcuts = 64;
    std::array<Shortcut, kShortcuts> shortcuts_{};
    static std::size_t ShortcutSlot(const std::type_info& type) {
        return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kShortcuts;
    }
    // The rest of the probe after a miss in the class's first slot, and the map behind the table.
    Handlers* FindBeyondFirstSlot(const std::type_info& type);
    [[gnu::noinline]] void RaiseBeyondFirstSlot(const std::type_info& type, const GameEvent& e);
    Lookup delegateLookup;
    std::vector<Lookup::node_type> spareLookupEntries_;
    std::uint64_t nextWrapperId_ = 1;
};

// Inline so that a raiser's usual case, its class in its first slot of the table, costs no call
// but the handlers' (and the event's class is known where the raiser makes it).
void EventManager::Raise(const GameEvent& e) {
    const std::type_info& type = typeid(e);
    const Shortcut& s = shortcuts_[ShortcutSlot(type)];
    if (s.type != &type) return RaiseBeyondFirstSlot(type, e);
    RaiseTo(s.handlers, e);
}

void EventManager::RaiseTo(Handlers* handlers, const GameEvent& e) {
    if (!handlers) return;
    const Wrapper* wrapper = handlers->list.data();
    const Wrapper* const end = wrapper + handlers->list.size();
    // A single handler is the whole walk: whatever it changes in the list, nothing of the list is
    // read after its call starts (the call copies what it needs first), so it needs no fixed view.
    if (end - wrapper == 1) [[likely]] return (*wrapper)(e);
    // The walk holds the storage, not the vector: a change meanwhile retires the vector, and the
    // storage moves with it unchanged.
    ++handlers->raising;
    for (; wrapper != end; ++wrapper) (*wrapper)(e);
    if (--handlers->raising == 0 && !handlers->retired.empty()) [[unlikely]] handlers->ReleaseRetired();
}

} // namespace Corvane::Core::Runtime::EventManager
