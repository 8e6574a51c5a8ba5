#pragma once
namespace Corvane::Core::Runtime::Pool {

// An object that a MemoryPool can hand out again: Reset() rewinds it for its next user.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void Reset() = 0;
};

} // namespace Corvane::Core::Runtime::Pool
