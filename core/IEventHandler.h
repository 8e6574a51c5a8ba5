#pragma once
// For a class that registers its bus handlers in one place and removes them in another.
namespace Corvane::Core::Runtime::EventManager {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;
};

} // namespace Corvane::Core::Runtime::EventManager
