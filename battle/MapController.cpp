#include "battle/MapController.h"

#include "engine/navigation/NavMeshGraph.h"
#include "engine/scene/Transform.h"

void MapController::OnEnable() {
    if (pathGraph) pathGraph->Scan();
}

Vec3 MapController::GetPosition() const { return spawnPointPlayer ? spawnPointPlayer->position() : Vec3(0); }

Vec3 MapController::GetPositionEndMap() const { return positionEndMap ? positionEndMap->position() : Vec3(0); }
