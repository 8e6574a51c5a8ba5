#pragma once
// Recycling allocator for coroutine frames. Frames are grouped in 64-byte size classes, cut from
// cache-line-aligned slabs and kept on free lists when released, so that starting a routine in steady
// play does not touch the global heap and frames lie together. A class that runs dry takes a slab of
// as many blocks again as it holds, the first one kFirstSlabBytes (at least kFewestBlocks blocks): a
// battle's routines of one kind reaching a new high at once (every zombie attacking) cost the heap a
// few times in a battle, and within the first slab, none after its first frames. Main thread only,
// like every routine.
#include <cstddef>
#include <cstdint>

namespace engine {

class FrameAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size);
    // Puts `count` more blocks for frames of `frameBytes` on their free list now (one heap call),
    // for runs that will be under way at once later: a pooled body brings the frames of its life's
    // routines as it is built (Routine::frameBytes gives a routine's size). Larger frames than the
    // classes hold are not kept.
    static void AddBlocks(std::size_t frameBytes, std::size_t count);
    // Says that blocks an AddBlocks brought are no longer needed (the body that brought them is
    // gone; its frames are back on the free list): the next AddBlocks of that class takes them
    // instead of the heap, so bodies built battle after battle do not grow the pools.
    static void ReturnBlocks(std::size_t frameBytes, std::size_t count);

    // Calls of the global heap so far, a slab counting once (recycled blocks do not count). For
    // tests and benchmarks.
    static std::uint64_t HeapAllocations();

    static constexpr std::size_t kClassSize = 64;
    static constexpr std::size_t kLargestPooled = 4096; // larger frames go straight to the heap
    static constexpr std::size_t kFirstSlabBytes = 16 * 1024; // 64 frames of a zombie's attack
    static constexpr std::size_t kFewestBlocks = 4;            // in any slab
    static constexpr std::size_t kLargestSlab = 64 * 1024;     // bytes; a slab grows no further
};

} // namespace engine
