#pragma once
// The player table: one row per PlayerType member other than None (row of kind k is k - 1).
#include <vector>

#include "core/Enums.h"
#include "core/RawPlayer.h"

class RawPlayerData {
public:
    std::vector<RawPlayer> rawPlayers;

    // Row type - 1 (Police reads row 0), clamped to the table like the other stats tables.
    const RawPlayer& GetPlayerData(PlayerType type) const;
};
