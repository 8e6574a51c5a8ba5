#include "engine/audio/AudioClip.h"

namespace engine {

AudioClipPtr AudioClip::Synthesized(std::string name, float seconds, Synth synth, bool preload) {
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds > 0 ? seconds : 0;
    clip->synth_ = std::move(synth);
    if (preload) clip->LoadAudioData();
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate > 0 ? sampleRate : kSampleRate;
    clip->samples_ = std::move(samples);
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
    samples_ = synth_(sampleRate_);
    ++version_;
    if (samples_.empty()) {
        state_ = AudioDataLoadState::Failed;
        return false;
    }
    length_ = float(samples_.size()) / float(sampleRate_);
    state_ = AudioDataLoadState::Loaded;
    return true;
}

void AudioClip::UnloadAudioData() {
    if (!synth_) return; // samples given directly cannot be made again
    samples_.clear();
    samples_.shrink_to_fit();
    state_ = AudioDataLoadState::Unloaded;
    ++version_;
}

} // namespace engine
