/*
 * Gives a map's placement by its id.
 */
#include "core/RawMapInfoData.h"

#include <algorithm>
#include <cassert>

const RawMapInfo& RawMapInfoData::GetMapInfo(int mapId) const {
    static const RawMapInfo empty{};
    assert(!rawMapInfos.empty() && "map table is empty");
    // Without a row the clamp's upper bound would be -1, below its lower bound.
    if (rawMapInfos.empty()) return empty;
    return rawMapInfos[std::clamp(mapId, 0, static_cast<int>(rawMapInfos.size()) - 1)];
}
