#pragma once
// The officer's template (one character model per gun, each with its controller, rig and gun; the
// aiming solvers, kick sensor, rigid body and movement), the shop preview, the testing room's
// zombie spawner and the touch input, registered by name; the spawn catalogue's officer entry.
class ObjectPool;

namespace app {

inline constexpr const char* kPoliceTemplate = "Police";
inline constexpr const char* kShopPreviewTemplate = "PlayerShopView";
inline constexpr const char* kTestingRoomSpawnerTemplate = "SpawnZombieTestingRoom";
inline constexpr const char* kInputTemplate = "InputController";

void RegisterPlayerTemplates(ObjectPool& pool);
// The player's objects of the main scene: the touch input, the
// shop preview, the testing room's spawner and the run's automation when it was registered. Built inside the main scene's construction, after the battle's.
void BuildPlayerScene();

} // namespace app
