#pragma once
// What this process holds in memory, for the soak's plateau check and its table.
//
// HeapInUse counts the bytes the program has asked for and not given back: glibc's mallinfo2
// (every arena, and the blocks it maps on its own), or, in a build with AddressSanitizer, which
// replaces the allocator, the sanitizer's own count (its quarantine and red zones excluded).
// ResidentBytes is the resident set from /proc/self/statm: what the system gives the process,
// which the allocator seldom returns, so it is shown rather than judged.
#include <cstddef>
#include <optional>

namespace engine {

class ProcessMemory {
public:
    static std::size_t HeapInUse();
    static std::size_t ResidentBytes();   // 0 where /proc cannot be read
    // Whether this build runs under AddressSanitizer (and so LeakSanitizer).
    static bool Sanitized();
    // LeakSanitizer's check now, without ending the process: true when it found a leak (it prints
    // the report itself); nothing in a build without it.
    static std::optional<bool> LeaksNow();
};

} // namespace engine
