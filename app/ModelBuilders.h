#pragma once
// The looks of the game's things, built from procedural parts (no model files): the officer, the
// four zombie kinds, a gun per WeaponType, the dressing and light of the three maps, and the
// testing room. Templates call these to give their objects a body; the builders add only meshes,
// lights and the rig that poses the joints, never colliders or game components.
#include "core/Enums.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/GunModel.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace app {

engine::CharacterLook OfficerLook();
engine::CharacterLook ZombieLook(EnemyType type);
engine::GunShape GunShapeOf(WeaponType weapon);

// The body under `parent` (normally the object with the Animator), with a CharacterRig on
// `parent` that turns its joints by the animator's pose. Returns the rig root ("Rig").
engine::GameObject* BuildOfficerModel(engine::Transform& parent);
engine::GameObject* BuildZombieModel(EnemyType type, engine::Transform& parent);
// A gun held in the model's right hand ("RightHand" under `model`), or under `parent` itself when
// it has no hand (shop previews). Returns the gun ("Gun", with its "Muzzle").
engine::GameObject* BuildGunModel(WeaponType weapon, engine::Transform& parent);
// The visible gun for a gun object that already has its muzzle (the officer's weapon, aimed by its
// own bones): placed beside `muzzle` so that its barrel ends there. Returns it ("GunModel").
engine::GameObject* BuildGunModelAtMuzzle(WeaponType weapon, engine::Transform& muzzle);

// Props and light of a battle map, added under the map's root. Props stand outside the walkable
// strip (x in [0, 16]) or lie flat on the ground, so they never change the walkable graph.
void DressMap(MapType map, engine::Transform& mapRoot);
// The round plinth the shop's preview officer stands on.
engine::GameObject* BuildShopStage(engine::Transform& parent);
// The small room behind the main menu: floor, back wall, shelves, lamps and its light.
engine::GameObject* BuildTestingRoom(engine::Transform* parent = nullptr);

} // namespace app
