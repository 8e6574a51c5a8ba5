/*
 * Checks the lifetime of callables stored in an InplaceFunction, using a live-object counter and a
 * shared_ptr's use count as witnesses. Moves, Reset and scope end must each leave the exact count,
 * and empty sources must give empty wrappers.
 */
#include "engine/core/InplaceFunction.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using engine::InplaceFunction;

namespace {
// Counts the live copies of a callable, to see that moves hand it over and every copy is destroyed once.
struct Counted {
    int* live;
    int* calls;
    explicit Counted(int* l, int* c) : live(l), calls(c) { ++*live; }
    // The moved-from object still counts until its destructor runs, so a count of 1 after a move
    // shows the source was destroyed too.
    Counted(Counted&& o) noexcept : live(o.live), calls(o.calls) { ++*live; }
    Counted(const Counted&) = delete;
    ~Counted() { --*live; }
    int operator()(int x) const { return ++*calls + x; }
};
} // namespace

TEST(InplaceFunction, MovesHandTheCallableOverAndEveryCopyIsDestroyedOnce) {
    int live = 0, calls = 0;
    {
        InplaceFunction<int(int)> a = Counted(&live, &calls);
        EXPECT_EQ(live, 1);
        InplaceFunction<int(int)> b = std::move(a);
        EXPECT_FALSE(a);
        ASSERT_TRUE(b);
        EXPECT_EQ(live, 1);
        EXPECT_EQ(b(10), 11);

        InplaceFunction<int(int)> c = Counted(&live, &calls);
        c = std::move(b); // c's own callable goes first
        EXPECT_EQ(live, 1);
        // Second call on the shared counter: 2 + 10.
        EXPECT_EQ(c(10), 12);
        c.Reset();
        EXPECT_EQ(live, 0);
        EXPECT_FALSE(c);

        InplaceFunction<int(int)> d = Counted(&live, &calls);
        // Still filled at the closing brace, so its destructor must bring the count to 0.
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(InplaceFunction, HoldsWhatStdFunctionPutsOnTheHeapAndEmptyOnesStayEmpty) {
    auto owned = std::make_shared<int>(5);
    std::function<int()> wrapped = [owned] { return *owned * 2; };
    InplaceFunction<int()> f = wrapped; // a copy of the std::function, inside
    // One reference each for owned, wrapped's capture and f's copy.
    EXPECT_EQ(owned.use_count(), 3);
    EXPECT_EQ(f(), 10);
    f.Reset();
    EXPECT_EQ(owned.use_count(), 2);

    int (*none)() = nullptr;
    EXPECT_FALSE(InplaceFunction<int()>(none));
    EXPECT_FALSE(InplaceFunction<int()>());
}
