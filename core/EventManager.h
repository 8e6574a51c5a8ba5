#pragma once
// The game's one publish/subscribe bus, keyed by event class. Raise calls, synchronously and in
// registration order, every handler registered for exactly the event's run-time class (handlers
// of a base class are not called). A raise works on the handler list as it stood when it began:
// handlers added or removed meanwhile, by a handler or a nested raise, count from the next raise.
// Main thread only; no locks.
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
            delegateLookup.erase(found);
        }
        Wrapper wrapper{nextWrapperId_++, [handler](const GameEvent& e) { handler(static_cast<const T&>(e)); }};
        delegateLookup.emplace(handler.Key(), Registration{wrapper.id, handler.Life()});
        Append(typeid(T), std::move(wrapper));
    }

    // Removing a handler that is not registered does nothing.
    template <class T>
    void RemoveListener(const EventDelegate<T>& handler) {
        auto found = delegateLookup.find(handler.Key());
        if (found == delegateLookup.end()) return;
        Remove(typeid(T), found->second.wrapperId);
        delegateLookup.erase(found);
    }

    // Raising an event nobody listens to does nothing.
    void Raise(const GameEvent& e);

    // Registered handlers over all event classes.
    int DelegateLookupCount() const { return static_cast<int>(delegateLookup.size()); }

private:
    // The bus's form of a handler: takes any event and casts it to the handler's class.
    struct Wrapper {
        std::uint64_t id;
        std::function<void(const GameEvent&)> call;
    };
    // One event class's handlers in order. Never changed in place: a raise holding the old list
    // keeps it intact, which is what gives a raise its fixed view.
    using Multicast = std::shared_ptr<const std::vector<Wrapper>>;
    // What the lookup keeps of a handler: its wrapper, and its target's life when that is a scene object.
    struct Registration {
        std::uint64_t wrapperId;
        std::shared_ptr<engine::LifeToken> life;
        bool TargetAlive() const { return !life || life->alive; }
    };

    void Append(std::type_index eventType, Wrapper wrapper);
    void Remove(std::type_index eventType, std::uint64_t wrapperId);

    std::unordered_map<std::type_index, Multicast> delegates;
    std::unordered_map<HandlerKey, Registration, HandlerKeyHash> delegateLookup;
    std::uint64_t nextWrapperId_ = 1;
};

} // namespace Corvane::Core::Runtime::EventManager
