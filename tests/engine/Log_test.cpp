#include "engine/log/Log.h"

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
