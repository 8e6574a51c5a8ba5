/*
 * Drives an audio source through the engine fixture and checks when it counts as playing, what
 * volume an output is told, and how a clip loads its samples. Each test sets the source up, lets
 * the driver run for a stretch of time, then asks the source for its state. The clip test stands
 * apart and works on clips alone, without the engine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using engine::AudioClip;

class AudioSourceTest : public EngineTest {
protected:
    engine::AudioSource* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    // As many samples as the sample rate make a clip one second long, which the times in the tests
    // rely on.
    engine::AudioClipPtr second = AudioClip::FromSamples("second", std::vector<float>(AudioClip::kSampleRate, 0.1f));
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthOfUnscaledTimeEvenWhenTheGameIsFrozen) {
    source->clip = second;
    source->Play();
    engine::Time::SetTimeScale(0);
    // 0.9 s falls short of the one-second clip and 0.9 + 0.15 = 1.05 s is past its end.
    driver.RunFor(0.9);
    EXPECT_TRUE(source->isPlaying());
    driver.RunFor(0.15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipNeverEndsAndItsTimeWraps) {
    source->clip = second;
    source->loop = true;
    source->Play();
    driver.RunFor(2.5);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s is two full passes of the one-second clip and half of a third.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, OneShotsSoundOnTopAndDisablingStopsEverything) {
    source->PlayOneShot(second, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // While disabled, the source must ignore both ways of starting a sound.
    source->PlayOneShot(second);
    source->clip = second;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

// An output receives the starts, volume changes and stops, so what is heard follows the state.
TEST_F(AudioSourceTest, OutputHearsVolumeAsSourceVolumeTimesScale) {
    struct Recorder : engine::AudioOutput {
        int starts = 0, stops = 0;
        float lastVolume = -1;
        int Start(const engine::AudioClipPtr&, float volume, bool) override {
            lastVolume = volume;
            return ++starts;
        }
        void SetVolume(int, float volume) override { lastVolume = volume; }
        void Stop(int) override { ++stops; }
    } out;
    engine::AudioOutput::Use(&out);
    source->SetVolume(0.5f);
    source->PlayOneShot(second, 0.5f);
    EXPECT_FLOAT_EQ(out.lastVolume, 0.25f);
    // The one-shot's scale has to outlive its start: the new volume is 1.0 * 0.5, not 1.0.
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(out.lastVolume, 0.5f);
    source->Stop();
    EXPECT_EQ(out.stops, 1);
    // The output lives on this test's stack, so it must not stay in use after the test.
    engine::AudioOutput::Use(nullptr);
}

TEST(AudioClip, SynthesisedClipKnowsItsLengthBeforeLoadingAndLoadsOnRequest) {
    int calls = 0;
    auto clip = AudioClip::Synthesized("tone", 0.5f, [&](int rate) {
        ++calls;
        // A quarter of a second of samples, unlike the announced 0.5 s, shows which length is
        // reported.
        return std::vector<float>(size_t(rate / 4), 0.2f);
    });
    EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Unloaded);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Loaded);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f); // what the samples say wins
    clip->LoadAudioData();
    EXPECT_EQ(calls, 1);
    auto empty = AudioClip::Synthesized("nothing", 1.0f, [](int) { return std::vector<float>{}; });
    EXPECT_FALSE(empty->LoadAudioData());
    EXPECT_EQ(empty->loadState(), engine::AudioDataLoadState::Failed);
}

} // namespace
