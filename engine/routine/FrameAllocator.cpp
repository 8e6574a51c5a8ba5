#include "engine/routine/FrameAllocator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace engine {
namespace {
struct FreeBlock {
    FreeBlock* next;
};
// A slab's header, in front of its blocks. Slabs are aligned to a cache line and the header takes one
// class's bytes, so a frame of up to 64 bytes is one line, and routines started one after another get
// frames side by side, which the routine phase then walks in order.
struct alignas(std::max_align_t) Slab {
    Slab* next;
};
constexpr std::align_val_t kSlabAlign{64};
static_assert(sizeof(Slab) <= FrameAllocator::kClassSize);
constexpr std::size_t kClasses = FrameAllocator::kLargestPooled / FrameAllocator::kClassSize;

struct Pools {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> blocks{}; // blocks each class holds, free or in use
    std::array<std::size_t, kClasses> returned{}; // blocks brought ahead whose holder has gone
    Slab* slabs = nullptr;                       // every slab, newest first
    std::uint64_t heapAllocations = 0;
};
Pools& ThePools() {
    // Never destroyed (the slabs stay reachable from here): frames of routines that other statics
    // end at exit come back after it would have gone.
    static Pools* pools = new Pools;
    return *pools;
}
std::size_t ClassOf(std::size_t size) { return (size + FrameAllocator::kClassSize - 1) / FrameAllocator::kClassSize - 1; }

// Puts a new slab of `count` blocks on class c's free list.
void AddSlab(Pools& pools, std::size_t c, std::size_t count) {
    const std::size_t blockSize = (c + 1) * FrameAllocator::kClassSize;
    auto* slab = static_cast<Slab*>(::operator new(FrameAllocator::kClassSize + count * blockSize, kSlabAlign));
    ++pools.heapAllocations;
    slab->next = pools.slabs;
    pools.slabs = slab;
    unsigned char* first = reinterpret_cast<unsigned char*>(slab) + FrameAllocator::kClassSize;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(first + i * blockSize);
        block->next = pools.heads[c];
        pools.heads[c] = block;
    }
    pools.blocks[c] += count;
}

// A slab for a class that ran dry: the first slab's bytes' worth, then as many blocks as the class
// holds already (it doubles) up to the largest slab's.
void Refill(Pools& pools, std::size_t c) {
    const std::size_t blockSize = (c + 1) * FrameAllocator::kClassSize;
    const std::size_t firstCount = FrameAllocator::kFirstSlabBytes / blockSize;
    const std::size_t most = FrameAllocator::kLargestSlab / blockSize;
    AddSlab(pools, c, std::max(FrameAllocator::kFewestBlocks, std::min(most, std::max(firstCount, pools.blocks[c]))));
}
} // namespace

void* FrameAllocator::Allocate(std::size_t size) {
    Pools& pools = ThePools();
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ++pools.heapAllocations;
        return ::operator new(size);
    }
    const std::size_t c = ClassOf(size);
    if (!pools.heads[c]) Refill(pools, c);
    FreeBlock* block = pools.heads[c];
    pools.heads[c] = block->next;
    return block;
}

void FrameAllocator::Release(void* block, std::size_t size) {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Pools& pools = ThePools();
    std::size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pools.heads[c];
    pools.heads[c] = free;
}

void FrameAllocator::AddBlocks(std::size_t frameBytes, std::size_t count) {
    if (count == 0 || frameBytes > kLargestPooled) return;
    Pools& pools = ThePools();
    const std::size_t c = ClassOf(frameBytes == 0 ? 1 : frameBytes);
    const std::size_t reused = std::min(count, pools.returned[c]);
    pools.returned[c] -= reused;
    if (count > reused) AddSlab(pools, c, count - reused);
}

void FrameAllocator::ReturnBlocks(std::size_t frameBytes, std::size_t count) {
    if (frameBytes > kLargestPooled) return;
    ThePools().returned[ClassOf(frameBytes == 0 ? 1 : frameBytes)] += count;
}

std::uint64_t FrameAllocator::HeapAllocations() { return ThePools().heapAllocations; }

} // namespace engine
