/*
 * Turns play requests into calls on two audio sources, one for effects and one for music, and
 * keeps the three on/off switches in step with the preference store. Effects go through PlayEffect
 * once the caller has checked the source and found a clip. Music is driven by routines: PlayMusic
 * starts a clip and a wait that calls an action at its end, while ChangeBackgroundMusic waits for
 * loading, dips the volume, swaps clips and raises it again. These routines share the music
 * source, so its clip, loop flag and volume can change over many frames after a call has returned.
 */
#include "sound/SoundController.h"

#include <algorithm>

#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"


// A stored 1 reads as on; a key that was never written takes the default 1, so a fresh install
// starts with everything on.
bool SoundController::ReadSwitch(const char* key) { return engine::Preferences::GetInt(key, 1, 0, 1) == 1; }

// Sets the fields and sources directly instead of through SetSoundOn and SetMusicOn, so loading
// the switches does not write them back to the store.
void SoundController::Init() {
    isSoundOn = ReadSwitch(kSoundKey);
    isMusicOn = ReadSwitch(kMusicKey);
    isVibrationOn = ReadSwitch(kVibrationKey);
    if (soundSource) soundSource->SetEnabled(isSoundOn);
    if (musicSource) musicSource->SetEnabled(isMusicOn);
}

// Records the switch only and leaves the source as it is; SetSoundOn is the call that also enables
// or disables the source at once.
void SoundController::IsSoundOn(bool value) {
    isSoundOn = value;
    engine::Preferences::SetInt(kSoundKey, value ? 1 : 0);
}

void SoundController::IsMusicOn(bool value) {
    isMusicOn = value;
    engine::Preferences::SetInt(kMusicKey, value ? 1 : 0);
}

void SoundController::IsVibrationOn(bool value) {
    isVibrationOn = value;
    engine::Preferences::SetInt(kVibrationKey, value ? 1 : 0);
}

void SoundController::SetSoundOn(bool on) {
    IsSoundOn(on);
    if (soundSource) soundSource->SetEnabled(on);
}

// The choice is saved even when there is no music source, because the null check comes after the
// switch is stored.
void SoundController::SetMusicOn(bool on) {
    IsMusicOn(on);
    if (!musicSource) return;
    musicSource->SetEnabled(on);
    if (on) musicSource->Stop(); // the caller starts the music again right after
}

void SoundController::SetVibrationOn(bool on) { IsVibrationOn(on); }

// Covers both a missing source and one that is disabled, so callers may dereference the source
// once this returns true.
bool SoundController::SourceReady(const engine::AudioSource* source) const {
    return source && source->isActiveAndEnabled();
}

// Does not test the source or the clip; every caller must have passed SourceReady and found a clip
// first. Setting the volume here also undoes what an earlier fade took off, otherwise an effect
// after a finished fade would start on a source turned down to nothing.
void SoundController::PlayEffect(const engine::AudioClipPtr& clip, float volumeScale) {
    soundSource->SetVolume(volumeScale);
    soundSource->PlayOneShot(clip, volumeScale);
}

// --- effects ------------------------------------------------------------------------------------

void SoundController::PlayOneShot(SoundType type, float volumeScale) {
    if (!SourceReady(soundSource) || !isSoundOn || !effectSoundData) return;
    if (engine::AudioClipPtr clip = effectSoundData->GetSound(type)) PlayEffect(clip, volumeScale);
}

void SoundController::PlayOneShot(const std::vector<SoundType>& soundTypes) { PlayOneShot(1.0f, soundTypes); }

void SoundController::PlayOneShot(float volumeScale, const std::vector<SoundType>& soundTypes) {
    if (!SourceReady(soundSource) || soundTypes.empty() || !effectSoundData) return;
    // The empty check above must come first, since an empty list has no valid index to draw.
    const SoundType type = soundTypes[size_t(engine::Random::Range(0, int(soundTypes.size())))];
    if (engine::AudioClipPtr clip = effectSoundData->GetSound(type)) PlayEffect(clip, volumeScale);
}

void SoundController::PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) {
    if (!SourceReady(soundSource) || !clip) return;
    PlayEffect(clip, volumeScale);
}

void SoundController::PlayOneShotEffect(SoundType type, float volumeScale) {
    if (!SourceReady(soundSource) || !effectSoundData) return;
    engine::AudioClipPtr clip = effectSoundData->GetSound(type);
    // With no clip found the call ends before the fade starts, so a missing sound leaves the
    // volume of effects already playing alone.
    if (!clip) return;
    PlayEffect(clip, volumeScale);
    StartRoutine(IeSoundEffect());
}

void SoundController::PlayOneShotEffect(WeaponType weapon, WeaponSoundType soundType, float volumeScale) {
    if (!SourceReady(soundSource) || !effectSoundData) return;
    engine::AudioClipPtr clip;
    switch (soundType) {
    case WeaponSoundType::Fire: clip = effectSoundData->GetWeaponFireSound(weapon); break;
    case WeaponSoundType::ClipIn: clip = effectSoundData->GetWeaponClipInSound(weapon); break;
    case WeaponSoundType::ClipOut: clip = effectSoundData->GetWeaponClipOutSound(weapon); break;
    case WeaponSoundType::Reload: clip = effectSoundData->GetWeaponReloadSound(weapon); break;
    }
    if (!clip) return;
    PlayEffect(clip, volumeScale);
    StartRoutine(IeSoundEffect());
}

// Each frame takes 0.35 times the frame's length off the volume. From 0.7 the fade needs 0.7 /
// 0.35 = 2 s, so it ends about 2.8 s after the effect began. The source is tested again on each
// pass because the routine outlives the call that started it.
engine::Routine SoundController::IeSoundEffect() {
    co_await engine::Wait{kEffectFadeDelay};
    while (soundSource && soundSource->volume() > 0.0f) {
        soundSource->SetVolume(soundSource->volume() - kEffectFadePerSecond * engine::Time::deltaTime());
        co_await engine::EndOfFrame{};
    }
}

void SoundController::StopSound() {
    if (SourceReady(soundSource)) soundSource->Stop();
}

engine::Routine SoundController::IPlaySound(SoundInfor info) {
    co_await engine::Wait{info.timedelay};
    // Checked after the delay, not before, because the source may have been disabled meanwhile.
    // The clip plays at whatever volume the source has by then; unlike PlayEffect, this does not
    // set it.
    if (SourceReady(soundSource) && info.audioClip) soundSource->PlayOneShot(info.audioClip, soundSource->volume());
}

// --- music --------------------------------------------------------------------------------------

void SoundController::PlayMusic(SoundType type, MusicFinished finishedAction) {
    if (!SourceReady(musicSource) || !musicData) return;
    PlayMusic(musicData->GetSound(type), std::move(finishedAction));
}

// If the source is not ready or the clip is empty, the finished action is dropped without being
// called and the current music and its wait stay as they were.
void SoundController::PlayMusic(const engine::AudioClipPtr& clip, MusicFinished finishedAction) {
    if (!SourceReady(musicSource) || !clip) return;
    // Must be read before the clip is replaced below, as the default action needs it to find its
    // way back.
    engine::AudioClipPtr previous = musicSource->clip;
    musicSource->clip = clip;
    musicSource->loop = false;
    musicSource->Play();
    // If the source held no clip before, the default action passes an empty one and
    // ChangeBackgroundMusic returns without doing anything.
    if (!finishedAction)
        finishedAction = [this, previous] { ChangeBackgroundMusic(previous, kReturnMusicVolume, false); };
    if (crtWaitMusic.IsRunning()) StopRoutine(crtWaitMusic);
    // Started after Play, because the wait ends as soon as it sees a source that is not playing.
    crtWaitMusic = StartRoutine(WaitToFinishMusic(std::move(finishedAction)));
}

engine::Routine SoundController::WaitToFinishMusic(MusicFinished finishedAction) {
    co_await engine::Until{[this] { return !musicSource || !musicSource->isPlaying(); }};
    crtWaitMusic = {}; // over: the action may start the next wait
    // The handle has to be cleared by now: an action that calls PlayMusic would otherwise find
    // this very routine still marked as running and stop it from inside itself.
    finishedAction();
}

void SoundController::ChangeBackgroundMusic(SoundType type, float volume, bool isLoop) {
    if (!SourceReady(musicSource) || !musicData) return;
    ChangeBackgroundMusic(musicData->GetSound(type), volume, isLoop);
}

void SoundController::ChangeBackgroundMusic(const engine::AudioClipPtr& clip, float volume, bool isLoop) {
    if (!SourceReady(musicSource) || !clip) return;
    // Loading is requested just for clips that are unloaded or failed before, which gives a failed
    // clip another try; one already loading or loaded goes straight to the wait.
    const auto state = clip->loadState();
    if (state == engine::AudioDataLoadState::Unloaded || state == engine::AudioDataLoadState::Failed)
        clip->LoadAudioData();
    // Background music always loops, whatever the caller asked for.
    StartRoutine(WaitToPlaySound(clip, volume, true));
}

engine::Routine SoundController::WaitToPlaySound(engine::AudioClipPtr clip, float volume, bool isLoop) {
    // A clip whose loading failed never becomes ready; the routine then waits until stopped. The
    // condition holds a plain pointer: `clip` keeps the clip alive, and a lambda that owns a shared
    // pointer inside a co_await expression has its copies miscounted by this compiler (GCC 12).
    const engine::AudioClip* waiting = clip.get();
    co_await engine::Until{[waiting] { return waiting->loadState() == engine::AudioDataLoadState::Loaded; }};
    // Set before the dip, so a play-once clip that is still sounding repeats rather than falling
    // silent during the fade.
    musicSource->loop = isLoop;
    co_await FadeMusicVolume(kMusicDipVolume, kMusicFadeSeconds);
    musicSource->clip = clip;
    musicSource->Play();
    co_await FadeMusicVolume(volume, kMusicFadeSeconds);
}

// A linear volume fade in game time, like a tween of the source's volume.
engine::Routine SoundController::FadeMusicVolume(float target, float seconds) {
    // The start volume is read once, so the steps form a straight line. From 0.3 to 0.1 over 1 s,
    // the volume is 0.2 at 0.5 s. The cap at 1 makes a last frame that overshoots, say to 1.02 s,
    // land on the target exactly. With a duration of 0 the loop never runs and the volume stays
    // unchanged.
    const float from = musicSource->volume();
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        musicSource->SetVolume(from + (target - from) * std::min(elapsed / seconds, 1.0f));
    }
}

void SoundController::StopMusic() {
    if (!SourceReady(musicSource)) return;
    musicSource->Stop();
    // This drops a waiting finished action uncalled, and also halts effect fades, which leaves the
    // effects source at its present volume until the next effect sets it.
    StopAllRoutines(); // pending fades, waits and music callbacks
}
