#pragma once
#include <cstdint>

namespace Corvane::Core::Runtime::Pool {

// How a pool tells an object that it was taken out ("OnFastInstantiate") or put back ("OnFastDestroy").
enum class PoolItemNotificationType : std::int32_t {
    None = 0,
    Interface = 1,        // the IFastPoolItem components of the object
    SendMessage = 2,      // the named handlers of the object's components
    BroadcastMessage = 3, // the named handlers of the object and its descendants
};

} // namespace Corvane::Core::Runtime::Pool
