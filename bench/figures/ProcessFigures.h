#pragma once
// The figures of whole processes: start-up to the menu (headless and in a window under a virtual X
// server) and the peak resident size of a level-20 battle (headless and windowed).
#include "bench/figures/Figure.h"

namespace bench {

// startup_ms, startup_window_ms, peak_rss_mb, peak_rss_window_mb. The windowed ones are left out
// when no X server can be had.
Figures MeasureProcessFigures();

} // namespace bench
