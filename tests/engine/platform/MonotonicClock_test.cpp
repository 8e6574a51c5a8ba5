/*
 * Checks that successive clock readings do not decrease, and that an injected source drives both
 * Now and UnbiasedNow until an empty one is set.
 */
#include "engine/platform/MonotonicClock.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::MonotonicClock;

TEST(MonotonicClock, SystemReadingNeverGoesBack) {
    double last = MonotonicClock::Now();
    for (int i = 0; i < 1000; ++i) {
        const double now = MonotonicClock::Now();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(MonotonicClock, UnbiasedNowFollowsAnInjectedSource) {
    double reading = 50.0;
    MonotonicClock::SetSource([&] { return reading; });
    const auto before = MonotonicClock::UnbiasedNow();
    reading += 3.5;
    const auto after = MonotonicClock::UnbiasedNow();
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count(), 3500);
    EXPECT_EQ(MonotonicClock::Now(), 53.5);
    // The source is static and its lambda refers to the local reading, so it must be cleared
    // before this test returns.
    MonotonicClock::SetSource({});
    EXPECT_NE(MonotonicClock::Now(), 53.5);
}
