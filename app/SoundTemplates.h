#pragma once
// The "SoundController" object template and the game's synthesised clips.
namespace app {
void RegisterSoundTemplates();
} // namespace app
