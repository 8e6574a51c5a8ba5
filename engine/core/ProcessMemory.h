#pragma once
// What this process holds in memory, for the soak's plateau check and its table.
//
// HeapInUse counts the bytes the program has asked for and not given back: glibc's mallinfo2
// (every arena, and the blocks it maps on its own), or, in a build with AddressSanitizer, which
// replaces the allocator, the sanitizer's own count (its quarantine and red zones excluded). glibc
// counts the small blocks each thread's cache keeps after they are freed (up to seven of each size
// to 1 KB) as in use, so an allocation that cache serves leaves the count as it was.
// ResidentBytes is the resident set from /proc/self/statm: what the system gives the process,
// which the allocator seldom returns, so it is shown rather than judged.
#include <cstddef>
#include <optional>

namespace engine {

class ProcessMemory {
public:
    static std::size_t HeapInUse();
    // What HeapInUse counts for one block the allocator gave (glibc: its chunk, size word included;
    // 8 bytes short for a block glibc maps on its own). A holder that sums its blocks knows its share
    // of the heap, where the heap's change around an allocation can miss it: see above.
    static std::size_t BlockBytes(const void* block);
    static std::size_t ResidentBytes();   // 0 where /proc cannot be read
    // Whether this build runs under AddressSanitizer (and so LeakSanitizer).
    static bool Sanitized();
    // LeakSanitizer's check now, without ending the process: true when it found a leak (it prints
    // the report itself); nothing in a build without it.
    static std::optional<bool> LeaksNow();
};

} // namespace engine
