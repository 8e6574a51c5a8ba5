#include "engine/audio/OpeningAudioOutput.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

namespace {

using engine::AudioOutput;
using engine::LogEntry;
using engine::LogLevel;

struct Recorder : AudioOutput {
    int starts = 0, stops = 0;
    float volume = -1;
    std::vector<engine::AudioClipPtr> prepared;
    std::vector<int> startsBeforePrepare; // the starts made before each preparation
    int Start(const engine::AudioClipPtr&, float v, bool) override {
        volume = v;
        return ++starts;
    }
    void Prepare(const engine::AudioClipPtr& clip) override {
        prepared.push_back(clip);
        startsBeforePrepare.push_back(starts);
    }
    void SetVolume(int, float v) override { volume = v; }
    void Stop(int) override { ++stops; }
};

engine::AudioClipPtr Clip() { return engine::AudioClip::FromSamples("c", std::vector<float>(100, 0.1f)); }

// A device whose opening waits until the test releases it, then gives a Recorder and one log note.
struct HeldDevice {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Recorder* opened = nullptr;
    void Release() { release.set_value(); }
    engine::OpeningAudioOutput::Opener Opener() {
        return [this, released = released](std::vector<LogEntry>& notes) {
            released.wait();
            auto r = std::make_unique<Recorder>();
            opened = r.get();
            notes.push_back({LogLevel::Info, "Audio: test device"});
            return std::unique_ptr<AudioOutput>(std::move(r));
        };
    }
};

// The start goes on while the device opens; the first sound waits for it, then everything reaches it.
TEST(OpeningAudioOutput, StartsWithoutWaitingAndTheFirstSoundWaitsForTheDevice) {
    HeldDevice device;
    Recorder*& opened = device.opened;
    engine::LogCapture log;
    engine::OpeningAudioOutput out(device.Opener());
    EXPECT_TRUE(out.opening());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "test device")); // the worker writes no log
    device.Release();
    const int voice = out.Start(Clip(), 0.5f, true);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(out.opening());
    EXPECT_EQ(voice, 1);
    out.SetVolume(voice, 0.25f);
    out.Stop(voice);
    EXPECT_FLOAT_EQ(opened->volume, 0.25f);
    EXPECT_EQ(opened->stops, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "test device"), 1);
    out.Start(Clip(), 1.0f, false);
    EXPECT_EQ(opened->starts, 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "test device"), 1); // the notes are written once
}

// A clip prepared while the device opens reaches it once it is open, before the first sound; once
// open, a clip is prepared at once. The opening's notes are still written once, by the caller.
TEST(OpeningAudioOutput, PreparesClipsOnceTheDeviceIsOpenAndBeforeTheFirstSound) {
    HeldDevice device;
    Recorder*& opened = device.opened;
    engine::LogCapture log;
    engine::OpeningAudioOutput out(device.Opener());
    const engine::AudioClipPtr music = Clip(), effect = Clip();
    out.Prepare(music);
    EXPECT_TRUE(out.opening());
    device.Release();
    out.Start(effect, 1.0f, false);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->prepared.size(), 1u);
    EXPECT_EQ(opened->prepared[0], music);
    EXPECT_EQ(opened->startsBeforePrepare[0], 0);
    out.Prepare(effect);
    ASSERT_EQ(opened->prepared.size(), 2u);
    EXPECT_EQ(opened->prepared[1], effect);
    EXPECT_EQ(log.Count(LogLevel::Info, "test device"), 1);
}

// Preparing through a device that could not open does nothing and keeps its reason for the log.
TEST(OpeningAudioOutput, PreparingForADeviceThatCannotOpenStaysSilent) {
    engine::LogCapture log;
    engine::OpeningAudioOutput out([](std::vector<LogEntry>& notes) {
        notes.push_back({LogLevel::Warning, "Audio: no device"});
        return std::unique_ptr<AudioOutput>();
    });
    out.Prepare(Clip());
    EXPECT_EQ(out.Opened(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no device"), 1);
}

TEST(OpeningAudioOutput, ADeviceThatCannotOpenLeavesTheGameSilentAndSaysWhy) {
    engine::LogCapture log;
    engine::OpeningAudioOutput out([](std::vector<LogEntry>& notes) {
        notes.push_back({LogLevel::Warning, "Audio: no device; the game is silent"});
        return std::unique_ptr<AudioOutput>();
    });
    EXPECT_EQ(out.Start(Clip(), 1.0f, false), 0);
    out.SetVolume(1, 0.5f);
    out.Stop(1);
    EXPECT_EQ(out.Opened(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the game is silent"), 1);
}

} // namespace
