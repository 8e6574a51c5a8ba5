/*
 * Checks a list of callbacks that run in the order they were added, where Add returns a ticket
 * that Remove takes back. Two of the tests change the list from inside a running callback.
 */
#include "framework/utils/MulticastAction.h"

#include <gtest/gtest.h>

#include <vector>

using Corvane::Core::Runtime::Utils::MulticastAction;

TEST(MulticastAction, ListenersRunInOrderAndLeaveByTicket) {
    MulticastAction<int> action;
    std::vector<int> calls;
    auto first = action.Add([&](int v) { calls.push_back(v); });
    action.Add([&](int v) { calls.push_back(v * 10); });
    action.Invoke(1);
    EXPECT_TRUE(action.Remove(first));
    EXPECT_FALSE(action.Remove(first));
    action.Invoke(2);
    // Invoke(1) reaches both listeners and notes 1 and 10; after the removal Invoke(2) reaches
    // only the second and notes 20.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
}

TEST(MulticastAction, ChangesDuringAnInvocationFollowTheContract) {
    MulticastAction<> action;
    std::vector<int> calls;
    // Declared before the first listener, which captures it by reference, and filled in only once
    // the second listener is added.
    MulticastAction<>::Ticket second = 0;
    action.Add([&] {
        calls.push_back(1);
        action.Remove(second);                        // removed later in the same invocation: skipped
        action.Add([&] { calls.push_back(3); });      // added now: first called next time
    });
    second = action.Add([&] { calls.push_back(2); });
    action.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    action.Invoke();
    // This pass adds one more listener that notes 3, but that one also waits for the next pass, so
    // 3 appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(MulticastAction, ListenerRemovingItselfKeepsRunningToItsEnd) {
    MulticastAction<> action;
    int calls = 0;
    MulticastAction<>::Ticket self = 0;
    self = action.Add([&] {
        // The callback still uses its captures after this call, so removing it must not destroy
        // them while it runs.
        action.Remove(self);
        ++calls;
    });
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(action.IsSet());
}
