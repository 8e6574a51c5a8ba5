#pragma once
// The levels in flat sheet form, one row per wave (the form level designers author).
#include <vector>

#include "core/RawLevel.h"

struct RawLevelData {
    std::vector<RawLevel> rawLevels;
};
