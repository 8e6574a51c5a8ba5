#pragma once
// A table of clips: interface and music sounds by SoundType, and the four weapon sounds by gun.
// Two instances exist, one for music and one for effects. A lookup of a missing key logs
// "SoundCollection does not have <name>" and returns none.
#include <map>

#include "core/Enums.h"
#include "engine/audio/AudioClip.h"

class SoundData {
public:
    std::map<SoundType, engine::AudioClipPtr> soundCollection;
    std::map<WeaponType, engine::AudioClipPtr> weaponFireSoundCollection;
    std::map<WeaponType, engine::AudioClipPtr> weaponReloadSoundCollection;
    std::map<WeaponType, engine::AudioClipPtr> weaponClipInSoundCollection;
    std::map<WeaponType, engine::AudioClipPtr> weaponClipOutSoundCollection;

    engine::AudioClipPtr GetSound(SoundType type) const;
    engine::AudioClipPtr GetWeaponFireSound(WeaponType type) const;
    engine::AudioClipPtr GetWeaponReloadSound(WeaponType type) const;
    engine::AudioClipPtr GetWeaponClipInSound(WeaponType type) const;
    engine::AudioClipPtr GetWeaponClipOutSound(WeaponType type) const;
};
