#pragma once
// The battle's objects of the main scene: the pool manager, the camera controller with the zombie
// spawn points and the two virtual cameras, the battle controller with its front box, shooting
// surface, testing-room map and display spot. Built inside the main scene's construction.
class ObjectPool;

namespace app {

// The game's one spawn catalogue, filled by RegisterBattleTemplates (and by whoever registers the
// officer's template).
ObjectPool& BattleCatalogue();

void BuildBattleScene();

// Layout values of the battle scene (world units; the officer's battle spot is about (8, 0, 80)).
inline constexpr float kFrontBoxReach = 9.0f;   // how far ahead of the box's start zombies count
inline constexpr float kFrontBoxWidth = 16.0f;  // the whole strip
inline constexpr float kFrontBoxHeight = 6.0f;

} // namespace app
