#pragma once
// The game's only audio front: two sources (effects and music), two clip tables, and the sound,
// music and vibration switches kept in the preference store ("sound", "music", "vibration";
// 1 = on, on by default). Every play first checks that its source is enabled; a disabled source
// is silent.
//
// Effects: PlayOneShot(SoundType, scale) also needs the sound switch on; the list and clip forms
// and PlayOneShotEffect only need the source enabled. To play is to set the source's volume to the
// scale and play the clip once with that scale. PlayOneShotEffect then fades: 0.8 s later the
// effects source's volume falls by 0.35 per second of game time to 0 (every effect start sets it
// again; several fades may run together).
//
// Music: PlayMusic plays a clip once and calls the finished action when the source stops playing
// (by default it returns to the clip that was there before, looping, at volume 0.3). One wait at a
// time: a new PlayMusic replaces the clip and with it the wait and the action of the previous one,
// so repeating chains never pile up.
// ChangeBackgroundMusic fades the source to 0.1 over 1 s, swaps in the clip, plays it looping and
// fades to the volume over 1 s. StopMusic stops the source and every routine of the controller.
#include <functional>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/InplaceFunction.h"
#include "engine/routine/Routine.h"
#include "sound/SoundData.h"

struct SoundInfor {
    float timedelay = 0;
    engine::AudioClipPtr audioClip;
};

class SoundController : public Corvane::Core::Runtime::Singleton::Singleton<SoundController> {
public:
    static Corvane::Core::Runtime::Singleton::SingletonAttribute GetSingletonAttribute() {
        return {"SoundController", true};
    }
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kVibrationKey = "vibration";
    static constexpr float kEffectFadeDelay = 0.8f;
    static constexpr float kEffectFadePerSecond = 0.35f;
    static constexpr float kMusicDipVolume = 0.1f;
    static constexpr float kMusicFadeSeconds = 1.0f;
    static constexpr float kReturnMusicVolume = 0.3f;

    // Editor values, set by the template.
    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    std::shared_ptr<SoundData> musicData;
    std::shared_ptr<SoundData> effectSoundData;
    float waitToChangeMusic = 0;

    SoundData* EffectSoundData() const { return effectSoundData.get(); }

    bool IsSoundOn() const { return isSoundOn; }
    void IsSoundOn(bool value);
    bool IsMusicOn() const { return isMusicOn; }
    void IsMusicOn(bool value);
    bool IsVibrationOn() const { return isVibrationOn; }
    void IsVibrationOn(bool value);

    void Init() override;
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    void SetVibrationOn(bool on);

    void PlayOneShot(SoundType type, float volumeScale);
    void PlayOneShot(const std::vector<SoundType>& soundTypes);
    void PlayOneShot(float volumeScale, const std::vector<SoundType>& soundTypes);
    void PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale);
    void PlayOneShotEffect(SoundType type, float volumeScale);
    void PlayOneShotEffect(WeaponType weapon, WeaponSoundType soundType, float volumeScale);
    void StopSound();
    engine::Routine IPlaySound(SoundInfor info);

    // What runs when the music played ends; held in place, so a chain that replays the music at
    // each end costs no heap.
    using MusicFinished = engine::InplaceFunction<void()>;
    void PlayMusic(SoundType type, MusicFinished finishedAction = {});
    void PlayMusic(const engine::AudioClipPtr& clip, MusicFinished finishedAction = {});
    void ChangeBackgroundMusic(SoundType type, float volume, bool isLoop);
    void ChangeBackgroundMusic(const engine::AudioClipPtr& clip, float volume, bool isLoop);
    void StopMusic();

private:
    bool SourceReady(const engine::AudioSource* source) const;
    void PlayEffect(const engine::AudioClipPtr& clip, float volumeScale);
    engine::Routine IeSoundEffect();
    engine::Routine WaitToFinishMusic(MusicFinished finishedAction);
    engine::Routine WaitToPlaySound(engine::AudioClipPtr clip, float volume, bool isLoop);
    engine::Routine FadeMusicVolume(float target, float seconds);
    static bool ReadSwitch(const char* key);

    engine::RoutineHandle crtWaitMusic; // the wait of the last PlayMusic, until it calls its action
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrationOn = true;
};
