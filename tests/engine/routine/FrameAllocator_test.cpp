#include "engine/routine/FrameAllocator.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using engine::FrameAllocator;

namespace {

// Takes `count` blocks of `size` bytes at once, each filled with its own index.
std::vector<void*> TakeFilled(std::size_t count, std::size_t size) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        void* b = FrameAllocator::Allocate(size);
        std::memset(b, static_cast<int>(i & 0xff), size);
        blocks.push_back(b);
    }
    return blocks;
}

} // namespace

TEST(FrameAllocator, ManyFramesAtOnceComeFromAFewDoublingSlabsOfSeparateAlignedBlocks) {
    const std::size_t size = 2 * FrameAllocator::kClassSize + 40;
    const std::uint64_t before = FrameAllocator::HeapAllocations();
    std::vector<void*> blocks = TakeFilled(1000, size);
    // Slabs of 85, 85, 170, 341 and 341 blocks (16 KB, doubling, at most 64 KB): at most five calls
    // of the heap for 1,000 frames (fewer where earlier routines left the class stocked).
    EXPECT_LE(FrameAllocator::HeapAllocations() - before, 5u);
    std::set<std::uintptr_t> starts;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto at = reinterpret_cast<std::uintptr_t>(blocks[i]);
        EXPECT_EQ(at % alignof(std::max_align_t), 0u);
        starts.insert(at);
        // No other block wrote over this one.
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(bytes[k], i & 0xff) << "block " << i << " byte " << k;
    }
    EXPECT_EQ(starts.size(), blocks.size());

    // Given back, they serve as many frames again without the heap.
    for (void* b : blocks) FrameAllocator::Release(b, size);
    const std::uint64_t refilled = FrameAllocator::HeapAllocations();
    blocks = TakeFilled(1000, size);
    EXPECT_EQ(FrameAllocator::HeapAllocations(), refilled);
    for (void* b : blocks) FrameAllocator::Release(b, size);
}

TEST(FrameAllocator, BlocksBroughtAheadAndReturnedServeTheNextBringerWithoutTheHeap) {
    // A size no other test or routine uses, so the class's stock is this test's own.
    const std::size_t size = FrameAllocator::kLargestPooled - 8;
    const std::uint64_t start = FrameAllocator::HeapAllocations();
    FrameAllocator::AddBlocks(size, 3);
    EXPECT_EQ(FrameAllocator::HeapAllocations(), start + 1);
    // Battle after battle: the bodies go, new ones bring as many again.
    for (int battle = 0; battle < 5; ++battle) {
        FrameAllocator::ReturnBlocks(size, 3);
        FrameAllocator::AddBlocks(size, 3);
    }
    EXPECT_EQ(FrameAllocator::HeapAllocations(), start + 1) << "returned blocks are taken again";
    std::vector<void*> blocks = TakeFilled(3, size);
    EXPECT_EQ(FrameAllocator::HeapAllocations(), start + 1) << "the three blocks are there";
    FrameAllocator::AddBlocks(size, 1); // one more body than ever before
    EXPECT_EQ(FrameAllocator::HeapAllocations(), start + 2);
    for (void* b : blocks) FrameAllocator::Release(b, size);
}
