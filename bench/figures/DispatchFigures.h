#pragma once
// The figures of the engine's and the game's dispatch, each against the plainest C++ that does the
// same work, side by side in one run: component hooks against a loop, a routine's resumption
// against a std::function call, the event bus against a vector of std::function, and
// boost::signals2 against the event bus.
#include "bench/figures/Figure.h"

namespace bench {

// hook_vs_loop, resume_vs_function, raise_vs_function (6 handlers), raise_vs_function_1,
// signals2_vs_raise.
Figures MeasureDispatchFigures();

} // namespace bench
