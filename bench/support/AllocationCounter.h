#pragma once
// Counts the global allocator's calls in the benchmark binary: its operator new is replaced by one
// that counts each call before it takes the memory from malloc. The count is read around the work
// being measured; it includes every thread's allocations (a headless battle runs on one thread).
#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Calls of any form of operator new since the program started.
    static std::uint64_t Count();
};

// Allocations made between its construction and `Taken()`.
class AllocationSpan {
public:
    AllocationSpan() : start_(AllocationCounter::Count()) {}
    std::uint64_t Taken() const { return AllocationCounter::Count() - start_; }

private:
    std::uint64_t start_;
};

} // namespace bench
