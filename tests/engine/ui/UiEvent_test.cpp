/*
 * Changes an event's listener list, and raises the event again, from inside its own listeners,
 * comparing the recorded calls with the expected order.
 */
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

TEST(UiEvent, ChangesDuringARaiseCountFromTheNextAndARemovedListenerIsNotCalledAfterItsRemoval) {
    engine::UiEvent<> event;
    Log log;
    int b = 0, c = 0;
    const int a = event.AddListener([&] {
        log.push_back("A");
        event.RemoveListener(b);
        // The zero check adds C only once, and C waits for the next raise.
        if (c == 0) c = event.AddListener([&] { log.push_back("C"); });
    });
    b = event.AddListener([&] { log.push_back("B"); });
    event.Invoke();
    EXPECT_EQ(log, (Log{"A"}));
    log.clear();
    event.RemoveListener(a);
    event.Invoke();
    EXPECT_EQ(log, (Log{"C"}));
}

TEST(UiEvent, AListenerMayRemoveItselfWhileItRunsAndANestedRaiseSeesTheListAsItIsThen) {
    engine::UiEvent<int> event;
    Log log;
    int self = 0;
    // The text lives in the listener's own captures and is read after the removal, so the raise
    // must keep the running listener alive until it returns.
    self = event.AddListener([&, text = std::string(64, 'x')](int depth) {
        event.RemoveListener(self); // destroys the stored listener, captures and all
        log.push_back("self" + std::to_string(depth) + text.substr(0, 1));
    });
    event.AddListener([&](int depth) {
        log.push_back("other" + std::to_string(depth));
        // The depth check stops endless recursion; self is already gone, so the inner raise logs
        // only other1.
        if (depth == 0) event.Invoke(1);
    });
    event.Invoke(0);
    EXPECT_EQ(log, (Log{"self0x", "other0", "other1"}));
}

} // namespace
