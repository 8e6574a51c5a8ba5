#pragma once
// Base of every event the bus carries. Handlers are found by an event's run-time class, so the
// class must stay polymorphic.
namespace Corvane::Core::Runtime::EventManager {

class GameEvent {
public:
    virtual ~GameEvent() = default;
};

} // namespace Corvane::Core::Runtime::EventManager
