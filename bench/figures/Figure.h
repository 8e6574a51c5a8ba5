#pragma once
// One measured figure of `precinct bench` and its budget: printed as `NAME: VALUE UNIT (budget B)`.
#include <string>
#include <vector>

namespace bench {

struct Figure {
    enum class Goal { AtMost, AtLeast };

    std::string name;
    double value = 0;
    std::string unit;   // "ms", "x", "MB", "calls"
    Goal goal = Goal::AtMost;
    double budget = 0;
    std::string note;   // what the figure was measured on, when it is not plain from the name

    bool met() const { return goal == Goal::AtMost ? value <= budget : value >= budget; }
    // `frame_30_ms: 0.41 ms (budget <= 0.2)`, with a trailing mark when the budget is missed.
    std::string Line() const;
};

using Figures = std::vector<Figure>;

} // namespace bench
