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
    // With PRECINCT_BENCH_ALLOC_TRACE set, the call stacks of the allocations made while tracing is
    // on are kept and printed (raw addresses, for addr2line) when it is turned off: the way to find
    // out what a figure's allocations are.
    static void Trace(bool on);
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
