#include "engine/core/ProcessMemory.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using engine::ProcessMemory;

namespace {

// Blocks held in a vector, so the compiler cannot see through them and leave them out.
std::vector<std::unique_ptr<char[]>> Hold(std::size_t count, std::size_t bytes) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(std::make_unique<char[]>(bytes));
        std::memset(blocks.back().get(), 1, bytes);
    }
    return blocks;
}

TEST(ProcessMemory, TheHeapInUseRisesByWhatIsHeldAndFallsWhenItIsFreed) {
    constexpr std::size_t kMiB = 1 << 20;
    // Small blocks live in the allocator's arenas, a large one in a mapping of its own: both count.
    for (const auto& [count, bytes] : {std::pair<std::size_t, std::size_t>{8192, 1024}, {1, 16 * kMiB}}) {
        const std::size_t before = ProcessMemory::HeapInUse();
        auto blocks = Hold(count, bytes);
        const std::size_t held = ProcessMemory::HeapInUse();
        EXPECT_GE(held, before + count * bytes) << count << " blocks of " << bytes;
        EXPECT_GE(ProcessMemory::ResidentBytes(), count * bytes);
        blocks.clear();
        EXPECT_LE(ProcessMemory::HeapInUse() + count * bytes / 2, held) << count << " blocks of " << bytes;
    }
}

// A holder that sums its blocks must find what the heap's count rose by. Sizes above the allocator's
// per-thread cache of freed small blocks, which could serve a block the count already holds.
TEST(ProcessMemory, ABlocksBytesAreWhatTheHeapInUseCountsForIt) {
    for (const std::size_t bytes : {1100u, 4000u, 20000u, 100000u}) {
        std::array<std::unique_ptr<char[]>, 3> blocks; // no storage of its own to blur the count
        const std::size_t before = ProcessMemory::HeapInUse();
        for (auto& block : blocks) block = std::make_unique<char[]>(bytes);
        const std::size_t after = ProcessMemory::HeapInUse();
        std::size_t counted = 0;
        for (const auto& block : blocks) counted += ProcessMemory::BlockBytes(block.get());
        EXPECT_GE(counted, 3 * bytes) << bytes;
        EXPECT_EQ(after - before, counted) << "3 blocks of " << bytes;
    }
    EXPECT_EQ(ProcessMemory::BlockBytes(nullptr), 0u);
}

} // namespace
