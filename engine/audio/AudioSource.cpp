/*
 * Keeps a list of voices and judges from the unscaled clock and clip lengths which still sound,
 * passing starts, stops and volumes to the output if there is one. Nothing reports a clip's end:
 * finished voices are dropped when Prune runs, on a query or before a new one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

void Silence(int voice) {
    if (voice && AudioOutput::Current()) AudioOutput::Current()->Stop(voice);
}

} // namespace

bool AudioSource::Sounding(const Voice& v, double now) {
    // A looping clip of zero length counts as over; otherwise it would play forever.
    return v.loop ? v.clip->length() > 0 : now - v.start < double(v.clip->length());
}

// Const because queries call it; the voice lists are mutable for this.
void AudioSource::Prune() const {
    const double now = Time::unscaledTime();
    auto over = [now](const Voice& v) { return !Sounding(v, now); };
    main_.erase(std::remove_if(main_.begin(), main_.end(), over), main_.end());
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), over), shots_.end());
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& c, float scale, bool looping) {
    // Samples are made only when an output can use them; a silent run gets by with the clip's
    // stated length.
    if (c->loadState() != AudioDataLoadState::Loaded && AudioOutput::Current()) c->LoadAudioData();
    Voice v{c, Time::unscaledTime(), scale, looping, 0};
    if (AudioOutput* out = AudioOutput::Current()) v.id = out->Start(c, volume_ * scale, looping);
    return v;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioOutput* out = AudioOutput::Current();
    if (!out) return;
    // Voices with id 0 were never heard, so the output has nothing to adjust.
    for (const Voice& v : main_)
        if (v.id) out->SetVolume(v.id, volume_ * v.scale);
    for (const Voice& v : shots_)
        if (v.id) out->SetVolume(v.id, volume_ * v.scale);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    // Playing again restarts the clip: the old voice is stopped first, which keeps this list at
    // one entry.
    for (const Voice& v : main_) Silence(v.id);
    main_.clear();
    main_.push_back(StartVoice(clip, 1.0f, loop));
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    // Dropping finished shots first lets the new one reuse their room.
    Prune();
    shots_.push_back(StartVoice(oneShot, std::max(volumeScale, 0.0f), false));
}

void AudioSource::Stop() {
    for (const Voice& v : main_) Silence(v.id);
    for (const Voice& v : shots_) Silence(v.id);
    main_.clear();
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    Prune();
    return !main_.empty() || !shots_.empty();
}

float AudioSource::time() const {
    Prune();
    if (main_.empty()) return 0;
    const Voice& v = main_.front();
    const double elapsed = Time::unscaledTime() - v.start;
    const double length = v.clip->length();
    // Looping time wraps: 10 seconds into a 4-second clip gives 2.
    return float(v.loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::OnEnable() {
    // Runs on each enable, and disabling drops all voices, so the clip starts again from the
    // beginning.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
