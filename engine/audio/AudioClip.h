#pragma once
// A sound: mono samples in [-1, 1] at a sample rate. Clips are made by code (synthesised at
// start-up, no sound files) and shared. A clip knows its length before its samples exist, so a
// silent device can report clip ends without ever synthesising them.
//
// Load state: Unloaded until LoadAudioData runs the synthesiser (Loaded, or Failed when it yields
// nothing); playing an unloaded clip loads it first. A clip made by SynthesizedAhead while the
// clips will be heard (SetSynthesizeAhead(true): a window's game) starts synthesising on a worker
// thread as it is made, so that its first play (the menu music, in the first menu frame) only
// collects the samples; a silent run (headless) never synthesises.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    using Synth = std::function<std::vector<float>(int sampleRate)>;

    // A clip whose samples come from `synth` (it must yield about seconds * rate samples).
    static AudioClipPtr Synthesized(std::string name, float seconds, Synth synth, bool preload = false);
    // The same, synthesised on a worker from the start when clips will be heard.
    static AudioClipPtr SynthesizedAhead(std::string name, float seconds, Synth synth);
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int frequency() const { return sampleRate_; }
    AudioDataLoadState loadState() const { return state_; }
    bool LoadAudioData();
    void UnloadAudioData();
    // Starts the synthesiser on a worker thread; LoadAudioData then waits for it instead of running
    // it. Does nothing once the samples exist or are on their way.
    void SynthesizeInBackground();
    // Whether LoadAudioData would return without running or waiting for the synthesiser.
    bool synthesized() const;
    // Whether clips made by SynthesizedAhead from now on start synthesising at once (off by default).
    static void SetSynthesizeAhead(bool ahead);
    const std::vector<float>& samples() const { return samples_; }

    // Tells devices that cache converted copies which version of the samples they hold.
    int version() const { return version_; }

private:
    AudioClip() = default;

    std::string name_;
    float length_ = 0;
    int sampleRate_ = kSampleRate;
    Synth synth_;
    std::future<std::vector<float>> pending_; // the worker's samples, while it runs
    std::vector<float> samples_;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    int version_ = 0;
};

} // namespace engine
