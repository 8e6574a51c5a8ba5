/*
 * Turns animation names into integer constants, so callers pass a number and a misspelt constant
 * fails to compile. A misspelt string inside H still compiles and just gives the hash of another
 * name.
 */
#pragma once
// The animation parameters the game sets, as the hashes the animation controllers address them by.
// Computed at compile time, with the hash the controllers are loaded with.
#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace animator_parameters_detail {
// Stands outside the class because a constexpr member function cannot be evaluated in the
// initializers of its own class's static members: the class is still incomplete there.
constexpr int H(std::string_view name) { return engine::AnimatorHash::StringToHash(name); }
} // namespace animator_parameters_detail

class AnimatorParamerters {
    // A constant function pointer, unlike a member function, can be called in the initializers
    // below.
    static constexpr auto H = animator_parameters_detail::H;

public:
    // The officer.
    static constexpr int Ak47_Idle = H("Ak47_Idle");
    static constexpr int Ak47_Run = H("Ak47_Run");
    // JoystickController sets this one as a bool, right after it passes Ak47_Run to SetAnimation.
    static constexpr int Ak47_IsRun = H("Ak47_IsRun");
    static constexpr int Ak47_Walk = H("Ak47_Walk");
    static constexpr int Ak47_Die = H("Ak47_Die");
    static constexpr int Ak47_Swap = H("Ak47_Swap");
    static constexpr int Ak47_Shoot = H("Ak47_Shoot");
    static constexpr int Ak47_Reload = H("Ak47_Reload");
    static constexpr int Ak47_Kick = H("Ak47_Kick");
    static constexpr int Ak47_GetHurt = H("Ak47_GetHurt");
    static constexpr int Ak47_Reborn = H("Ak47_Reborn");
    static constexpr int Ak47_SwapStart = H("Ak47_SwapStart");
    static constexpr int Ak47_SwapStartEndFrame = H("Ak47_SwapStartEndFrame");
    static constexpr int Ak47_SwapEnd = H("Ak47_SwapEnd");
    static constexpr int Reload_Layer = H("Reload_Layer");
    static constexpr int Shoot_Layer = H("Shoot_Layer");
    static constexpr int SwapStart_Layer = H("SwapStart_Layer");
    static constexpr int SwapEnd_Layer = H("SwapEnd_Layer");
    static constexpr int SwapStartEndFrame_Layer = H("SwapStartEndFrame_Layer");
    static constexpr int Kick_Layer = H("Kick_Layer");

    // The zombies.
    static constexpr int EnemyIdle = H("Idle");
    // The Enemy prefix is not part of the hashed text: this is the hash of "Run", a different
    // number from Ak47_Run.
    static constexpr int EnemyRun = H("Run");
    static constexpr int EnemyWalk = H("Walk");
    static constexpr int EnemyDie = H("Die");
    static constexpr int EnemyReborn = H("Reborn");
    static constexpr int EnemyAttack = H("Attack");
    static constexpr int EnemyBite = H("Bite");
    static constexpr int EnemyGetHurt = H("GetHurt");
    static constexpr int EnemyDefense = H("Defense");
    // Set by the zombies' fall, which the table above does not name.
    static constexpr int GetHurt_Layer = H("GetHurt_Layer");
    static constexpr int RunLayer = H("RunLayer");
    static constexpr int Empty = H("Empty");
    // Also used for the officer: JoystickController sets it as a float while he moves.
    static constexpr int Speed = H("Speed");

    // Plain names, for developer scenes.
    static constexpr const char* Idle = "Idle";
    // Text, not a hash: where an int is expected, use EnemyRun, which hashes this same text.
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
