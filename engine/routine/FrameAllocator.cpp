#include "engine/routine/FrameAllocator.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {
struct FreeBlock {
    FreeBlock* next;
};
constexpr std::size_t kClasses = FrameAllocator::kLargestPooled / FrameAllocator::kClassSize;
// Blocks of a class are cut in order from slabs of about this size (a whole number of blocks, at
// least two), aligned to a cache line: a frame of up to 64 bytes is one line, and routines started
// one after another get frames side by side, which the routine phase then walks in order.
constexpr std::size_t kSlabBytes = 8192;
constexpr std::align_val_t kSlabAlign{64};

struct Pool {
    FreeBlock* head = nullptr;    // released blocks, reused first
    unsigned char* next = nullptr; // the rest of the newest slab
    unsigned char* end = nullptr;
};

struct Pools {
    std::array<Pool, kClasses> pools{};
    std::vector<void*> slabs;
    std::uint64_t heapAllocations = 0;
    ~Pools() {
        for (void* slab : slabs) ::operator delete(slab, kSlabAlign);
    }
};
Pools& ThePools() {
    static Pools pools;
    return pools;
}
std::size_t ClassOf(std::size_t size) { return (size + FrameAllocator::kClassSize - 1) / FrameAllocator::kClassSize - 1; }

void* CutFromSlab(Pools& pools, Pool& pool, std::size_t blockSize) {
    if (pool.next == pool.end) {
        const std::size_t bytes = kSlabBytes / blockSize * blockSize;
        pools.slabs.reserve(pools.slabs.size() + 1);
        auto* slab = static_cast<unsigned char*>(::operator new(bytes, kSlabAlign));
        pools.slabs.push_back(slab);
        ++pools.heapAllocations;
        pool.next = slab;
        pool.end = slab + bytes;
    }
    void* block = pool.next;
    pool.next += blockSize;
    return block;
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
    Pool& pool = pools.pools[c];
    if (FreeBlock* block = pool.head) {
        pool.head = block->next;
        return block;
    }
    return CutFromSlab(pools, pool, (c + 1) * kClassSize);
}

void FrameAllocator::Release(void* block, std::size_t size) {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePools().pools[ClassOf(size)];
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.head;
    pool.head = free;
}

std::uint64_t FrameAllocator::HeapAllocations() { return ThePools().heapAllocations; }

} // namespace engine
