#pragma once
// The root of a battle map: where the officer stands, where the map ends, the volume that confines
// the battle camera, and the map's walkable graph, rescanned every time the map leaves its pool.
#include "core/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

struct RawMapInfo;

namespace engine {
class BoxCollider;
class NavMeshGraph;
class Transform;
}

class MapController : public engine::Component {
public:
    engine::NavMeshGraph* PathGraph() const { return pathGraph; }
    Vec3 GetPosition() const;        // the officer's spawn point
    Vec3 GetPositionEndMap() const;  // the far end of the map
    engine::BoxCollider* GetColliderLimitCamera() const { return collider; }
    // Where a battle puts the map: turned row.yRotate degrees about the vertical axis and moved to
    // (row.xPosition, 0, row.zPosition); row.yPosition is not used.
    void PlaceAt(const RawMapInfo& row);

    engine::Transform* spawnPointPlayer = nullptr;
    engine::Transform* positionEndMap = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::NavMeshGraph* pathGraph = nullptr;

protected:
    void OnEnable() override;

private:
    engine::Routine ScanWhenPlaced();
};
