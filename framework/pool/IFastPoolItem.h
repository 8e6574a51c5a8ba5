#pragma once
namespace Corvane::Core::Runtime::Pool {

// A component told by its pool (NotificationType Interface) when its object is taken or returned.
class IFastPoolItem {
public:
    virtual ~IFastPoolItem() = default;
    virtual void OnFastInstantiate() = 0; // taken from the cache, after activation
    virtual void OnFastDestroy() = 0;     // put back, before deactivation
};

} // namespace Corvane::Core::Runtime::Pool
