#pragma once
// The spawn catalogue: the object templates of every officer, zombie, map and effect kind, indexed
// by the kind's enumeration value (element 0 belongs to None and is never asked for). A request
// for one object of a kind becomes a take from that template's pool, which is created on first use
// with the kind's warm-up count; a return puts the object back, it never destroys it.
//
// An index past the end of its list, or an empty entry, cannot be served: the request logs an
// error naming the kind and returns null.
#include <vector>

#include "core/Enums.h"
#include "core/MathTypes.h"
#include "engine/scene/Templates.h"

namespace engine {
class GameObject;
}
class Effect;
class EnemyBase;
class MapController;
class PlayerBase;

class ObjectPool {
public:
    Effect* InstantiateEffect(EffectType effectType, Vec3 position);
    // Makes the pool of an effect kind now (if it has a template and no pool yet), so that its first
    // use in a battle takes a copy instead of building the pool.
    void PrepareEffect(EffectType effectType);
    void DestroyEffect(EffectType effectType, engine::GameObject* go);
    PlayerBase* InstantiatePlayer(PlayerType playerType, Vec3 position);
    void DestroyPlayer(PlayerType playerType, engine::GameObject* go);
    EnemyBase* InstantiateEnemy(EnemyType enemyType, Vec3 position);
    void DestroyEnemy(EnemyType enemyType, engine::GameObject* go);
    // Bodies of the kind waiting in its pool, and `count` more built into it (the pool is made on
    // first use, as a take makes it).
    int CachedEnemies(EnemyType enemyType);
    void PreloadEnemies(EnemyType enemyType, int count);
    MapController* InstantiateMap(MapType mapType, Vec3 position);
    void DestroyMap(MapType mapType, engine::GameObject* go);
    // A fresh copy of navCutTemplate, turned 90 degrees about the vertical axis; unused by the game.
    engine::GameObject* InstantiateMeshCut(Vec3 position);

    static constexpr int kEffectWarmUp = 5;
    static constexpr int kPlayerWarmUp = 2;
    static constexpr int kEnemyWarmUp = 5;
    static constexpr int kMapWarmUp = 1;

    std::vector<engine::Prefab> effects;  // by EffectType value
    std::vector<engine::Prefab> players;  // by PlayerType value
    std::vector<engine::Prefab> zombies;  // by EnemyType value
    std::vector<engine::Prefab> maps;     // by MapType value
    engine::Prefab navCutTemplate;
};
