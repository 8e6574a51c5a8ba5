/*
 * Draws a fresh vibration from the stats row on each call.
 */
#include "player/WeaponBase.h"

#include "engine/random/Random.h"

float WeaponBase::GetVibration() {
    return engine::Random::Range(data.VibrationMin, data.VibrationMax);
}
