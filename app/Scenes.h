#pragma once
// The two scenes: 0 the loading scene, 1 the main scene (menus over the testing room, battles).
namespace engine {
class World;
}

namespace app {

void RegisterScenes(engine::World& world);

} // namespace app
