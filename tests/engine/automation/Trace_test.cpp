/*
 * Records events in the trace while stepping the clock by hand, then checks the hash, the counts
 * per kind and the lines handed to a sink. The trace and the clock are static state, so they are
 * reset around the tests, and a recording starts at Begin. Events carry the number of frames since
 * Begin, which is why the clock is moved between them.
 */
#include "engine/automation/Trace.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Time.h"

using engine::Time;
using engine::Trace;

namespace {

struct Event {
    int frame;
    const char* kind;
    int value;
};

// Plays the events through the trace, one frame at a time, and returns the hash.
std::string HashOf(const std::vector<Event>& events, bool recordBefore = false) {
    Time::Reset();
    Trace::Reset();
    if (recordBefore) Trace::Add("spawn", "%d", 99); // before Begin: not part of the battle
    // The clock is already one frame on when recording begins, so an event of frame 0 shares the
    // frame of Begin.
    Time::BeginFrame(1.0f / 60.0f);
    Trace::Begin();
    int frame = 0;
    for (const Event& e : events) {
        // The counter carries over between events, so they must be listed in rising frame order;
        // two events on frame 3 are added without a step between them.
        for (; frame < e.frame; ++frame) Time::BeginFrame(1.0f / 60.0f);
        Trace::Add(e.kind, "%d", e.value);
    }
    return Trace::HashText();
}

class TraceTest : public ::testing::Test {
protected:
    // Also runs after a failed test, so no recording or clock reading leaks into the next one.
    ~TraceTest() override {
        Trace::Reset();
        Time::Reset();
    }
};

TEST_F(TraceTest, TheSameEventsOnTheSameFramesHashAlikeAndAnyDifferenceChangesTheHash) {
    const std::vector<Event> battle{{0, "spawn", 1}, {3, "shot", 11}, {3, "hit", 1}, {9, "death", 1}};
    const std::string hash = HashOf(battle);
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(HashOf(battle), hash);
    EXPECT_EQ(HashOf(battle, true), hash) << "lines before the battle began are not part of it";
    EXPECT_NE(HashOf({{0, "spawn", 1}, {4, "shot", 11}, {4, "hit", 1}, {9, "death", 1}}), hash) << "a frame later";
    EXPECT_NE(HashOf({{0, "spawn", 1}, {3, "shot", 10}, {3, "hit", 1}, {9, "death", 1}}), hash) << "another detail";
    EXPECT_NE(HashOf({{0, "spawn", 1}, {3, "hit", 1}, {3, "shot", 11}, {9, "death", 1}}), hash) << "another order";
    EXPECT_NE(HashOf({{0, "spawn", 1}, {3, "shot", 11}, {9, "death", 1}}), hash) << "an event missing";
}

TEST_F(TraceTest, CountsKindsFramesFromBeginAndNothingAfterEnd) {
    Time::Reset();
    Trace::Reset();
    for (int i = 0; i < 5; ++i) Time::BeginFrame(1.0f / 60.0f); // the menu before the battle
    Trace::Begin();
    std::vector<std::string> lines;
    Trace::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Trace::Add("shot", "%s %d", "M1911", 11);
    Time::BeginFrame(1.0f / 60.0f);
    Trace::Add("shot", "%s %d", "M1911", 10);
    Trace::Add("win");
    Trace::End();
    const std::string hash = Trace::HashText();
    // Neither the later frame nor the later shot may show in the hash, counts, frame total or
    // lines, all read after this point.
    Time::BeginFrame(1.0f / 60.0f);
    Trace::Add("shot", "%s %d", "M1911", 9);
    EXPECT_EQ(Trace::HashText(), hash);
    EXPECT_EQ(Trace::Count("shot"), 2);
    EXPECT_EQ(Trace::Count("win"), 1);
    EXPECT_EQ(Trace::Count("kick"), 0);
    EXPECT_EQ(Trace::frames(), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"0 shot M1911 11", "1 shot M1911 10", "1 win"}));
}

TEST_F(TraceTest, CountsEveryKindBeyondTheFirstFewAndLongNamesAndBeginStartsThemAgain) {
    Trace::Reset();
    Trace::Begin();
    const std::string longKind(40, 'x');
    // Kind k is added k + 1 times, kind0 once and kind39 forty times, so a count credited to the
    // wrong kind would show.
    for (int k = 0; k < 40; ++k)
        for (int n = 0; n <= k; ++n) Trace::Add("kind" + std::to_string(k));
    Trace::Add(longKind);
    Trace::Add(longKind);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(Trace::Count("kind" + std::to_string(k)), k + 1) << k;
    EXPECT_EQ(Trace::Count(longKind), 2);
    // This is a prefix of forty recorded names and must not match them.
    EXPECT_EQ(Trace::Count("kind"), 0);
    // Begin alone, without End or Reset before it, must clear the counts.
    Trace::Begin();
    EXPECT_EQ(Trace::Count("kind0"), 0);
    EXPECT_EQ(Trace::Count("kind39"), 0);
    EXPECT_EQ(Trace::Count(longKind), 0);
    Trace::Add("kind39");
    EXPECT_EQ(Trace::Count("kind39"), 1);
}

} // namespace
