/*
 * Looks up a player kind's stats row by its enumeration value.
 */
#include "core/RawPlayerData.h"

#include <algorithm>
#include <cassert>

const RawPlayer& RawPlayerData::GetPlayerData(PlayerType type) const {
    // Static, because the returned reference must outlive the call.
    static const RawPlayer empty{};
    assert(!rawPlayers.empty() && "player table is empty");
    if (rawPlayers.empty()) return empty;
    const int index = std::clamp(EnumValue(type) - 1, 0, static_cast<int>(rawPlayers.size()) - 1);
    return rawPlayers[index];
}
