#pragma once
// A sound source on an object: a clip played with Play (one at a time, optionally looping) and any
// number of one-shots on top. Time runs on the unscaled clock, so a paused battle does not stop
// its music. A disabled source is silent: Play and PlayOneShot do nothing, and disabling it stops
// what it plays.
//
// isPlaying is true while the Play clip or any one-shot still sounds; a clip ends `length`
// seconds after it started (never, when looping).
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // Room for the clip and a busy moment's overlapping one-shots, so that a battle's sounds reuse
    // the lists' storage instead of growing them at a new high.
    static constexpr std::size_t kShotsAtOnce = 32;
    AudioSource() {
        main_.reserve(1);
        shots_.reserve(kShotsAtOnce);
    }

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]; applies to what plays now too

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;
    // Seconds into the Play clip (0 when stopped).
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double start = 0;
        float scale = 1;
        bool loop = false;
        int id = 0; // the output's voice, 0 when unheard
    };
    static bool Sounding(const Voice& v, double now);
    Voice StartVoice(const AudioClipPtr& clip, float scale, bool loop);
    void Prune() const;

    float volume_ = 1.0f;
    mutable std::vector<Voice> main_;  // zero or one
    mutable std::vector<Voice> shots_;
};

} // namespace engine
