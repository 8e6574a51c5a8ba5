#pragma once
// One row of the player table.
#include <string>

struct RawPlayer {
    int ID = 0;              // not read
    std::string Type;        // member name of PlayerType, not read by the game
    int HP = 0;              // starting health, also the base of the blast damage
    int Speed = 0;           // units per second forward; backward at half (integer division)
    float Special = 0.0f;    // not read
    int DamageKick = 0;      // not read
};
