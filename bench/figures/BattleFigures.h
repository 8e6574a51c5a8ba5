#pragma once
// The figures of a steady headless battle: frames at 30 and 1,000 zombies, their growth, the
// allocations of a steady frame, the set-up frame and the collision queries of a frame.
#include "bench/figures/Figure.h"

namespace bench {

// 30 zombies: frame_30_ms, frame_30_p99_ms, allocs_per_frame, battle_start_ms, queries_per_frame_ms.
// With `stress`, 1,000 zombies as well: frame_1000_ms and growth_30_1000.
Figures MeasureBattleFigures(bool stress);

} // namespace bench
