#include "app/MapMeshPrebuilder.h"

#include "battle/MapController.h"
#include "battle/ObjectPool.h"
#include "core/ContentAssets.h"
#include "core/PlayerPrefParameter.h"
#include "core/PlayerProfile.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/navigation/NavMeshPrebuilds.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace app {

int MapMeshPrebuilder::NextLevelIndex() const {
    if (level) return *level - 1;
    if (!engine::Preferences::store()) return PlayerProfile::kDefaultGameLevel;
    return engine::Preferences::GetInt(PlayerPrefParameter::GAME_LEVEL, PlayerProfile::kDefaultGameLevel);
}

void MapMeshPrebuilder::Start() {
    if (!content || !catalogue || content->levelData.levels.empty()) return;
    const LevelInfo& next = content->levelData.GetCurrentLevel(NextLevelIndex());
    const auto kind = static_cast<std::size_t>(next.MapId);
    if (kind >= catalogue->maps.size() || !catalogue->maps[kind].valid()) return;
    // A copy of the map of its own, active long enough to be placed and read: its colliders are
    // the geometry, its graph the settings.
    engine::GameObject* copy = engine::Templates::Instantiate(catalogue->maps[kind]);
    if (!copy) return;
    MapController* map = copy->GetComponent<MapController>();
    if (map && map->PathGraph()) {
        map->PlaceAt(content->mapInfo.GetMapInfo(next.MapId));
        map->PathGraph()->Prebuild();
        requested_ = true;
    }
    // Deactivated first: its own scan at the end of this frame must not run.
    copy->SetActive(false);
    engine::Destroy(copy);
}


void MapMeshPrebuilder::LateUpdate() {
    // Routines (the loading controller's) have run: a pending load means this is the last frame.
    if (!requested_ || !engine::World::Current().HasPendingLoad()) return;
    requested_ = false;
    if (engine::NavMeshPrebuilds* prebuilds = engine::NavMeshPrebuilds::Find()) prebuilds->WaitForAll();
}

} // namespace app
