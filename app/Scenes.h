#pragma once
// The two scenes: 0 the loading scene, 1 the main scene (menus over the testing room, battles).
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"

struct ContentAssets;

namespace engine {
class World;
}

namespace app {

// `level` (counted from 1, as `--level`) puts the profile on that level with the tutorial complete
// when the main scene first comes up. With `content`, the loading scene has the walkable mesh of
// the first battle's map built while it waits; with `menuMusic`, it converts that for the audio device.
void RegisterScenes(engine::World& world, std::optional<int> level = std::nullopt,
                    std::shared_ptr<const ContentAssets> content = nullptr, engine::AudioClipPtr menuMusic = nullptr);

} // namespace app
