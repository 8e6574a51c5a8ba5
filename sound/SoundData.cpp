/*
 * Answers clip lookups for both music and effects through one shared helper, which treats each
 * table the same way and reports what it cannot find.
 */
#include "sound/SoundData.h"

#include <string>

#include "engine/log/Log.h"

namespace {

// A key whose entry holds an empty pointer counts as missing too, so a result that is not null can
// be played. Callers must still test for null.
template <class K>
engine::AudioClipPtr Lookup(const std::map<K, engine::AudioClipPtr>& table, K key) {
    auto it = table.find(key);
    if (it != table.end() && it->second) return it->second;
    engine::Log::Error("SoundCollection does not have " + std::string(EnumName(key)));
    return nullptr;
}

} // namespace

engine::AudioClipPtr SoundData::GetSound(SoundType type) const { return Lookup(soundCollection, type); }
engine::AudioClipPtr SoundData::GetWeaponFireSound(WeaponType type) const {
    return Lookup(weaponFireSoundCollection, type);
}
engine::AudioClipPtr SoundData::GetWeaponReloadSound(WeaponType type) const {
    return Lookup(weaponReloadSoundCollection, type);
}
engine::AudioClipPtr SoundData::GetWeaponClipInSound(WeaponType type) const {
    return Lookup(weaponClipInSoundCollection, type);
}
engine::AudioClipPtr SoundData::GetWeaponClipOutSound(WeaponType type) const {
    return Lookup(weaponClipOutSoundCollection, type);
}
