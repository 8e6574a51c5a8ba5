#pragma once
// Map placements, indexed by LevelInfo::MapId itself (no minus one): row i belongs to the MapType
// of value i, so row 0 is the unused None row and Map1..Map3 are rows 1..3.
#include <vector>

#include "core/RawMapInfo.h"

class RawMapInfoData {
public:
    std::vector<RawMapInfo> rawMapInfos;

    // Row mapId, clamped to the table (valid content has a row for every MapId a level uses).
    const RawMapInfo& GetMapInfo(int mapId) const;
};
