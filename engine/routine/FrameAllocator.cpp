#include "engine/routine/FrameAllocator.h"

#include <array>
#include <new>

namespace engine {
namespace {
struct FreeBlock {
    FreeBlock* next;
};
constexpr std::size_t kClasses = FrameAllocator::kLargestPooled / FrameAllocator::kClassSize;

struct Pools {
    std::array<FreeBlock*, kClasses> heads{};
    std::uint64_t heapAllocations = 0;
    ~Pools() {
        for (FreeBlock* head : heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};
Pools& ThePools() {
    static Pools pools;
    return pools;
}
std::size_t ClassOf(std::size_t size) { return (size + FrameAllocator::kClassSize - 1) / FrameAllocator::kClassSize - 1; }
} // namespace

void* FrameAllocator::Allocate(std::size_t size) {
    Pools& pools = ThePools();
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ++pools.heapAllocations;
        return ::operator new(size);
    }
    std::size_t c = ClassOf(size);
    if (FreeBlock* block = pools.heads[c]) {
        pools.heads[c] = block->next;
        return block;
    }
    ++pools.heapAllocations;
    return ::operator new((c + 1) * kClassSize);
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

std::uint64_t FrameAllocator::HeapAllocations() { return ThePools().heapAllocations; }

} // namespace engine
