#pragma once
// The object templates of the battle: the four zombie kinds, the three maps and the ten effects,
// registered under the names the spawn catalogue lists, and the catalogue filled with them.
class ObjectPool;

namespace app {

// Template names, by kind.
inline constexpr const char* kZombieTemplates[] = {"", "Zombie1", "Zombie2", "Zombie3_Tank", "Zombie4_Fat"};
inline constexpr const char* kMapTemplates[] = {"", "Map1", "Map2", "Map3"};
// The animation controller of every zombie (content/animators/Zombie.json).
inline constexpr const char* kZombieAnimator = "Zombie";

void RegisterBattleTemplates(ObjectPool& pool);
void RegisterZombieTemplates(ObjectPool& pool);
void RegisterMapTemplates(ObjectPool& pool);
void RegisterEffectTemplates(ObjectPool& pool);

} // namespace app
