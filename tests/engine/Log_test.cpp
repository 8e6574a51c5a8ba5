/*
 * Checks that a LogCapture records from its construction on, that captures can nest, and that a
 * LogHold keeps a worker thread's entries apart until they are taken. Each test turns the echo off
 * first and on again at its end, because the switch is static and outlives the test.
 */
#include "engine/log/Log.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsEachLevelSeparately) {
    Log::SetEcho(false);
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken thing");
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    // Contains matches a part of the text, and only among entries of the given level.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "broken"));
    Log::SetEcho(true);
}

TEST(Log, NestedCapturesSeeOnlyEntriesFromTheirStart) {
    Log::SetEcho(false);
    LogCapture outer;
    Log::Info("first");
    {
        LogCapture inner;
        Log::Info("second");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    EXPECT_EQ(outer.Entries().size(), 2u);
    Log::SetEcho(true);
}

// A worker's entries wait in its hold, in order, while the main thread's go straight to the capture;
// the hold leaves the worker writing normally once it ends.
TEST(Log, HoldKeepsAWorkersEntriesForTheMainThread) {
    Log::SetEcho(false);
    LogCapture capture;
    std::vector<engine::LogEntry> held;
    std::thread worker([&] {
        {
            engine::LogHold hold;
            Log::Info("worker first");
            Log::Error("worker second");
            held = hold.Take();
            Log::Info("worker after the take");
            // Take empties the hold, so the second call returns just the entry written after the
            // first.
            EXPECT_EQ(hold.Take().size(), 1u);
        }
    });
    Log::Info("main");
    // The worker writes to held, so it must have ended before the checks read it.
    worker.join();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "main");
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].text, "worker first");
    EXPECT_EQ(held[1].level, LogLevel::Error);
    std::thread([] { Log::Warning("no hold"); }).join();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no hold"));
    Log::SetEcho(true);
}
