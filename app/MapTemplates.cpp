// The three battle maps. Each is a strip of ground 16 units wide (x from 0 to 16) running from
// behind the officer (z 60) to the far end (z 140), walled on both sides, with a little cover
// between the zombies' spawn points (z 105 to 120) and the officer (spawn point at (8, 0, 80)).
// The confiner box keeps the battle camera over the strip; the walkable graph is built from the
// ground and the cover.
#include <string>
#include <vector>

#include "app/BattleTemplates.h"
#include "app/ModelBuilders.h"
#include "battle/MapController.h"
#include "battle/ObjectPool.h"
#include "core/Layers.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace app {
namespace {

struct Block {
    glm::vec3 centre, size;
    glm::vec4 colour;
};

struct MapLook {
    const char* name;
    MapType type;
    glm::vec4 ground, wall;
    std::vector<Block> cover;
};

const MapLook kMaps[] = {
    {"Map1", MapType::Map1, {0.32f, 0.33f, 0.35f, 1}, {0.45f, 0.4f, 0.36f, 1},  // a street: concrete barriers
     {{{3.0f, 0.6f, 98.0f}, {2.6f, 1.2f, 0.8f}, {0.62f, 0.6f, 0.56f, 1}},
      {{13.0f, 0.6f, 126.0f}, {2.6f, 1.2f, 0.8f}, {0.62f, 0.6f, 0.56f, 1}}}},
    {"Map2", MapType::Map2, {0.3f, 0.38f, 0.22f, 1}, {0.35f, 0.3f, 0.25f, 1},   // a yard: crates and a low fence
     {{{12.5f, 0.6f, 100.0f}, {1.2f, 1.2f, 1.2f}, {0.55f, 0.4f, 0.2f, 1}},
      {{2.5f, 0.6f, 112.0f}, {1.2f, 1.2f, 1.2f}, {0.55f, 0.4f, 0.2f, 1}},
      {{8.0f, 0.4f, 130.0f}, {6.0f, 0.8f, 0.3f}, {0.4f, 0.3f, 0.2f, 1}}}},
    {"Map3", MapType::Map3, {0.25f, 0.25f, 0.28f, 1}, {0.5f, 0.5f, 0.52f, 1},   // a car park: pillars
     {{{4.0f, 2.0f, 95.0f}, {1.0f, 4.0f, 1.0f}, {0.6f, 0.6f, 0.6f, 1}},
      {{12.0f, 2.0f, 95.0f}, {1.0f, 4.0f, 1.0f}, {0.6f, 0.6f, 0.6f, 1}},
      {{8.0f, 2.0f, 124.0f}, {1.0f, 4.0f, 1.0f}, {0.6f, 0.6f, 0.6f, 1}}}},
};

engine::GameObject* Solid(engine::GameObject* parent, const std::string& name, const Block& block, int layer) {
    engine::GameObject* part = engine::GameObject::Create(name);
    part->transform().SetParent(&parent->transform(), false);
    part->transform().SetLocalPosition(block.centre);
    part->AddComponent<engine::BoxCollider>(block.size);
    part->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box(block.size)), block.colour);
    part->SetLayer(layer);
    return part;
}

engine::Transform* Marker(engine::GameObject* parent, const std::string& name, glm::vec3 at) {
    engine::GameObject* marker = engine::GameObject::Create(name);
    marker->transform().SetParent(&parent->transform(), false);
    marker->transform().SetLocalPosition(at);
    return &marker->transform();
}

engine::GameObject* BuildMap(const MapLook& look) {
    engine::GameObject* root = engine::GameObject::Create(look.name);
    MapController* map = root->AddComponent<MapController>();
    Solid(root, "Ground", {{8, -0.25f, 100}, {16, 0.5f, 80}, look.ground}, Layers::Land);
    Solid(root, "WallLeft", {{-0.5f, 2, 100}, {1, 4, 80}, look.wall}, Layers::Wall);
    Solid(root, "WallRight", {{16.5f, 2, 100}, {1, 4, 80}, look.wall}, Layers::Wall);
    Solid(root, "WallEnd", {{8, 2, 140.5f}, {18, 4, 1}, look.wall}, Layers::Wall);
    int i = 0;
    for (const Block& cover : look.cover) Solid(root, "Cover" + std::to_string(i++), cover, Layers::Wall);

    map->spawnPointPlayer = Marker(root, "spawnPointPlayer", {8, 0, 80});
    map->positionEndMap = Marker(root, "positionEndMap", {8, 0, 140});
    engine::GameObject* confiner = engine::GameObject::Create("CameraConfiner");
    confiner->transform().SetParent(&root->transform(), false);
    confiner->transform().SetLocalPosition({8, 10, 95});
    map->collider = confiner->AddComponent<engine::BoxCollider>(glm::vec3(20, 30, 110));
    map->collider->SetTrigger(true); // a volume for the camera, invisible to every query
    DressMap(look.type, root->transform());
    map->pathGraph = root->AddComponent<engine::NavMeshGraph>();
    map->pathGraph->SetWalkableMask(static_cast<int>(Layers::Mask(Layers::Land)));
    map->pathGraph->SetObstacleMask(static_cast<int>(Layers::Mask(Layers::Wall)));
    return root;
}

} // namespace

void RegisterMapTemplates(ObjectPool& pool) {
    pool.maps = {engine::Prefab{}};
    for (const MapLook& look : kMaps) {
        engine::Templates::Register(look.name, [&look] { return BuildMap(look); });
        pool.maps.push_back(engine::Prefab{look.name});
    }
}

void RegisterBattleTemplates(ObjectPool& pool) {
    RegisterZombieTemplates(pool);
    RegisterMapTemplates(pool);
    RegisterEffectTemplates(pool);
}

} // namespace app
