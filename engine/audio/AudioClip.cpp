/*
 * Makes clips and fills or releases their samples, which are given directly or come from a
 * synthesiser. The synthesiser runs inside LoadAudioData, or earlier on a worker whose result that
 * call collects. Each time samples are set or dropped the version goes up, so cached device copies
 * can be told apart.
 */
#include "engine/audio/AudioClip.h"

#include <system_error>

namespace engine {
namespace {
bool g_synthesizeAhead = false;
}

void AudioClip::SetSynthesizeAhead(bool ahead) { g_synthesizeAhead = ahead; }

AudioClipPtr AudioClip::Synthesized(std::string name, float seconds, Synth synth, bool preload) {
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds > 0 ? seconds : 0;
    clip->synth_ = std::move(synth);
    if (preload) clip->LoadAudioData();
    return clip;
}

AudioClipPtr AudioClip::SynthesizedAhead(std::string name, float seconds, Synth synth) {
    AudioClipPtr clip = Synthesized(std::move(name), seconds, std::move(synth));
    if (g_synthesizeAhead) clip->SynthesizeInBackground();
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : kSampleRate;
    clip->samples_ = std::move(samples);
    // The length follows from the samples: 22050 of them at 44100 Hz last 0.5 seconds.
    clip->length_ = float(clip->samples_.size()) / float(clip->sampleRate_);
    clip->state_ = clip->samples_.empty() ? AudioDataLoadState::Failed : AudioDataLoadState::Loaded;
    ++clip->version_;
    return clip;
}

bool AudioClip::LoadAudioData() {
    if (state_ == AudioDataLoadState::Loaded) return true;
    if (!synth_) {
        state_ = AudioDataLoadState::Failed;
        return false;
    }
    state_ = AudioDataLoadState::Loading;
    // get() blocks until the worker is done and empties the future, so a load after an unload runs
    // the synthesiser again.
    samples_ = pending_.valid() ? pending_.get() : synth_(sampleRate_);
    ++version_;
    if (samples_.empty()) {
        state_ = AudioDataLoadState::Failed;
        return false;
    }
    // The real length replaces the one stated at creation.
    length_ = float(samples_.size()) / float(sampleRate_);
    state_ = AudioDataLoadState::Loaded;
    return true;
}

void AudioClip::SynthesizeInBackground() {
    if (!synth_ || state_ == AudioDataLoadState::Loaded || pending_.valid()) return;
    // The synthesisers are pure functions of their recipes: nothing is shared with the main thread.
    try {
        // The task holds its own copies and never touches the clip. The future's destructor waits
        // for it, so dropping a clip mid-synthesis blocks.
        pending_ = std::async(std::launch::async, [synth = synth_, rate = sampleRate_] { return synth(rate); });
    } catch (const std::system_error&) {
        // No thread to be had: the first play synthesises on the main thread, as without a worker.
    }
}

bool AudioClip::synthesized() const {
    return state_ == AudioDataLoadState::Loaded ||
           (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

void AudioClip::UnloadAudioData() {
    if (!synth_) return; // samples given directly cannot be made again
    samples_.clear();
    // clear() alone would keep the capacity; this asks for the memory back.
    samples_.shrink_to_fit();
    state_ = AudioDataLoadState::Unloaded;
    ++version_;
}

} // namespace engine
