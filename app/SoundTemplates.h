#pragma once
// The "SoundController" object template and the game's synthesised clips.
#include "engine/audio/AudioClip.h"

namespace app {
void RegisterSoundTemplates();
// The menu's (and the battles') music of the templates registered last; null before.
engine::AudioClipPtr MainMusic();
} // namespace app
