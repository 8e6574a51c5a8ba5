#pragma once
// Recycling allocator for coroutine frames. Frames are grouped in 64-byte size classes, cut from
// cache-line-aligned slabs and kept on free lists when released, so that starting a routine in steady
// play does not touch the global heap and frames lie together. Main thread only, like every routine.
#include <cstddef>
#include <cstdint>

namespace engine {

class FrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size);

    // Slabs and oversized frames taken from the global heap so far (recycled blocks and blocks cut
    // from a slab already taken do not count). For tests and benchmarks.
    static std::uint64_t HeapAllocations();

    static constexpr std::size_t kClassSize = 64;
    static constexpr std::size_t kLargestPooled = 4096; // larger frames go straight to the heap
};

} // namespace engine
