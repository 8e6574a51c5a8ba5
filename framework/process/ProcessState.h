/*
 * Stages of a process's life; the manager ends or removes processes according to them.
 */
#pragma once
#include <cstdint>

namespace Corvane::Core::Runtime::Process {

enum class ProcessState : std::int32_t {
    CREATED = 0,
    STARTED = 1,
    TERMINATED = 2,
    CANCELLED = 3,
};

} // namespace Corvane::Core::Runtime::Process
