#include "battle/MapController.h"

#include <glm/gtc/quaternion.hpp>

#include "core/RawMapInfo.h"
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

void MapController::PlaceAt(const RawMapInfo& row) {
    transform().SetRotation(glm::angleAxis(glm::radians(row.yRotate), Vec3(0, 1, 0)));
    transform().SetPosition(Vec3(row.xPosition, 0, row.zPosition));
}
