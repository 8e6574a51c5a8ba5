/*
 * Turns a measured figure into its printed line, with value and budget going through the same
 * rounding.
 */
#include "bench/figures/Figure.h"

#include <cmath>
#include <cstdio>

namespace bench {
namespace {
std::string Number(double v) {
    char text[32];
    const double magnitude = std::fabs(v);
    // Decimals shrink as the size grows: 250.4 prints as 250, 12.34 as 12.3 and 0.41 as 0.410.
    std::snprintf(text, sizeof text, magnitude >= 100 ? "%.0f" : magnitude >= 10 ? "%.1f" : magnitude >= 1 ? "%.2f" : "%.3f", v);
    return text;
}
} // namespace

std::string Figure::Line() const {
    std::string line = name + ": " + Number(value) + " " + unit + " (budget " +
                       (goal == Goal::AtMost ? "<= " : ">= ") + Number(budget) + ")";
    if (!met()) line += " MISSED";
    if (!note.empty()) line += "  [" + note + "]";
    return line;
}

} // namespace bench
