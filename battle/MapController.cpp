#include "battle/MapController.h"

#include "engine/navigation/NavMeshGraph.h"
#include "engine/scene/Transform.h"

void MapController::OnEnable() {
    if (pathGraph) StartRoutine(ScanWhenPlaced());
}

engine::Routine MapController::ScanWhenPlaced() {
    // The map's own colliders join the physics world after this root component is enabled, and the
    // battle controller places the map right after taking it: scan once the frame's work is done.
    co_await engine::EndOfFrame{};
    if (pathGraph) pathGraph->Scan();
}

Vec3 MapController::GetPosition() const { return spawnPointPlayer ? spawnPointPlayer->position() : Vec3(0); }

Vec3 MapController::GetPositionEndMap() const { return positionEndMap ? positionEndMap->position() : Vec3(0); }
