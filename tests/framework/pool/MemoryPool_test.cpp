/*
 * Checks a pool of shared items in two ways: on one thread, that freed items are reset and reused
 * last in, first out; and on eight threads, that no item is held by two of them at once.
 */
#include "framework/pool/MemoryPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Corvane::Core::Runtime::Pool;

namespace {
struct Item : IPoolable {
    void Reset() override {
        ++resets;
        value = 0;
    }
    int value = 0;
    int resets = 0;
    // Reset leaves this flag alone, so it reflects just what the holding threads set.
    std::atomic<bool> inUse{false};
};
} // namespace

TEST(MemoryPool, FreedItemsAreResetAndHandedOutAgainLastFirst) {
    MemoryPool<Item> pool(2);
    EXPECT_EQ(pool.Count(), 2);
    auto first = pool.Get();
    auto second = pool.Get();
    auto extra = pool.Get(); // empty: made on demand
    EXPECT_EQ(pool.Count(), 0);

    first->value = 7;
    // Passes a copy of the pointer, which is why the test can still inspect the item after freeing
    // it.
    pool.Free(first);
    pool.Free(second);
    EXPECT_EQ(first->value, 0);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);

    pool.Free(nullptr); // nothing to keep
    EXPECT_EQ(pool.Count(), 0);
}

TEST(MemoryPool, ThreadsSharingAPoolNeverHoldTheSameItem) {
    MemoryPool<Item> pool(4);
    std::atomic<int> doubleHandOuts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                auto item = pool.Get();
                // exchange returns the old value, so true means that another thread was holding
                // this item at that moment.
                if (item->inUse.exchange(true)) ++doubleHandOuts;
                // Has to be cleared before the item is freed, or the next holder would find it
                // still set and count a false clash.
                item->inUse = false;
                pool.Free(std::move(item));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(doubleHandOuts.load(), 0);
    EXPECT_GE(pool.Count(), 4);
    EXPECT_LE(pool.Count(), 12); // at most one extra item per thread was ever made
}
