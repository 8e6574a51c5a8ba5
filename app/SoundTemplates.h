#pragma once
// The "SoundController" object template and the game's synthesised clips.
#include "engine/audio/AudioClip.h"

namespace app {
// Gives the menu's (and the battles') music, for the loading scene to convert ahead of its first play.
engine::AudioClipPtr RegisterSoundTemplates();
} // namespace app
