#pragma once
#include <cstdint>

namespace Corvane::Core::Runtime::FSM {

// Which hook an action pass calls.
enum class StateActionType : std::uint8_t {
    OnEnter = 1,
    OnExit = 2,
    OnUpdate = 3,
    OnDestroy = 4,
};

} // namespace Corvane::Core::Runtime::FSM
