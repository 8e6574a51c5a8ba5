#pragma once
// Where sound goes. Sources keep the play state themselves (from the clip lengths and the unscaled
// clock), so they answer isPlaying and clip ends the same with any output; an output only makes
// the sound heard. With none in use (headless runs, no sound card) everything is silent.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts a voice; returns its id (> 0), or 0 when it cannot be heard (no free channel).
    virtual int Start(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    // Makes the device's copy of a loaded clip now (where a frame has time to spare), so that its
    // first play does not. Outputs that keep no copy do nothing.
    virtual void Prepare(const AudioClipPtr& clip) {}

    // The output sources use; null for silence. The caller keeps ownership.
    static AudioOutput* Current();
    static void Use(AudioOutput* output);
};

} // namespace engine
