#pragma once
// Loops over a crowd's objects (a thousand zombies' animators, rigs, agents, colliders) spend most
// of their time waiting for each object's first cache line: every object is its own allocation,
// and the work done with it is small. Asking for the object a few iterations ahead lets those
// waits overlap. A prefetch never faults and changes no result; a wrong guess costs a cache line.
#include <cstddef>

namespace engine {

// How many iterations ahead a loop asks for the object it will reach: far enough to cover a miss
// to memory behind a few iterations of work, near enough that the lines are still there.
inline constexpr std::size_t kPrefetchAhead = 8;

// The `bytes` from `object` on (the first line at least), to be read or, with `write`, written.
template <bool Write = false>
inline void PrefetchBytes(const void* object, std::size_t bytes = 64) {
    const char* p = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(p + offset, Write ? 1 : 0);
    // GCC counts a prefetch as no effect, so a function made only of prefetches would count as pure
    // and a call to it (one not inlined) be dropped: the empty volatile statement keeps the calls.
    asm volatile("");
}

// The object `ahead` entries past `index` of a list of pointers, when there is one (nulls skipped).
template <class List>
inline void PrefetchEntry(const List& list, std::size_t index, std::size_t bytes = 64, std::size_t ahead = kPrefetchAhead) {
    if (index + ahead < list.size())
        if (const auto* p = list[index + ahead]) PrefetchBytes(p, bytes);
}

} // namespace engine
