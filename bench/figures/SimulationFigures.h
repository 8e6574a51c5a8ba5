#pragma once
// How fast battles play without a window: game seconds per CPU second of a whole headless battle
// (the bot playing, as the simulator plays them), for every level; the figure is the slowest level.
#include "bench/figures/Figure.h"

namespace bench {

// sim_speed_x.
Figures MeasureSimulationFigures();

} // namespace bench
