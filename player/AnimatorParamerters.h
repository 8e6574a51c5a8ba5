#pragma once
// The animation parameters the game sets, as the hashes the animation controllers address them by.
// Filled during static initialisation, before any component runs.
#include <string_view>

#include "engine/animation/Animator.h"

class AnimatorParamerters {
    static int H(std::string_view name) { return engine::Animator::StringToHash(name); }

public:
    // The officer.
    static inline const int Ak47_Idle = H("Ak47_Idle");
    static inline const int Ak47_Run = H("Ak47_Run");
    static inline const int Ak47_IsRun = H("Ak47_IsRun");
    static inline const int Ak47_Walk = H("Ak47_Walk");
    static inline const int Ak47_Die = H("Ak47_Die");
    static inline const int Ak47_Swap = H("Ak47_Swap");
    static inline const int Ak47_Shoot = H("Ak47_Shoot");
    static inline const int Ak47_Reload = H("Ak47_Reload");
    static inline const int Ak47_Kick = H("Ak47_Kick");
    static inline const int Ak47_GetHurt = H("Ak47_GetHurt");
    static inline const int Ak47_Reborn = H("Ak47_Reborn");
    static inline const int Ak47_SwapStart = H("Ak47_SwapStart");
    static inline const int Ak47_SwapStartEndFrame = H("Ak47_SwapStartEndFrame");
    static inline const int Ak47_SwapEnd = H("Ak47_SwapEnd");
    static inline const int Reload_Layer = H("Reload_Layer");
    static inline const int Shoot_Layer = H("Shoot_Layer");
    static inline const int SwapStart_Layer = H("SwapStart_Layer");
    static inline const int SwapEnd_Layer = H("SwapEnd_Layer");
    static inline const int SwapStartEndFrame_Layer = H("SwapStartEndFrame_Layer");
    static inline const int Kick_Layer = H("Kick_Layer");

    // The zombies.
    static inline const int EnemyIdle = H("Idle");
    static inline const int EnemyRun = H("Run");
    static inline const int EnemyWalk = H("Walk");
    static inline const int EnemyDie = H("Die");
    static inline const int EnemyReborn = H("Reborn");
    static inline const int EnemyAttack = H("Attack");
    static inline const int EnemyBite = H("Bite");
    static inline const int EnemyGetHurt = H("GetHurt");
    static inline const int EnemyDefense = H("Defense");
    // Set by the zombies' fall, which the table above does not name.
    static inline const int GetHurt_Layer = H("GetHurt_Layer");
    static inline const int RunLayer = H("RunLayer");
    static inline const int Empty = H("Empty");
    static inline const int Speed = H("Speed");

    // Plain names, for developer scenes.
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Run = "Run";
    static constexpr const char* IsRun = "IsRun";
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Die = "Die";
    static constexpr const char* Swap = "Swap";
    static constexpr const char* Shoot = "Shoot";
    static constexpr const char* Reload = "Reload";
    static constexpr const char* Kick = "Kick";
    static constexpr const char* GetHurt = "GetHurt";
    static constexpr const char* Reborn = "Reborn";
};
