/*
 * Condenses a flat list of run outcomes into one row per skill and level, then renders those rows
 * as text, JSON or a chart. The constructor does all the summing once, through Summarise, with the
 * plan's skills in the outer loop and its levels in the inner one. The three renderers only read
 * what it stored. Table and Json also return to the raw outcomes, for error lines and per-run
 * details. Rows keep unrounded doubles, so rounding happens on output.
 */
#include "app/SimulateReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ContentHash.h"

namespace app {
namespace {

// The standard 64-bit FNV-1a start value and multiplier. Changing either changes the "traces"
// column, so new reports could no longer be compared with old ones.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Several double fields of the row hold plain totals during the loop and become means only when
// divided by n afterwards. Runs that failed with an error are included too, adding their default
// zeros to the averages.
LevelRow Summarise(const std::string& skill, int level, const std::vector<const RunOutcome*>& runs) {
    LevelRow row;
    row.skill = skill;
    row.level = level;
    row.runs = static_cast<int>(runs.size());
    std::vector<double> times;
    std::uint64_t hash = kFnvOffset;
    int shots = 0, hits = 0;
    for (const RunOutcome* r : runs) {
        // Each comparison adds 0 or 1. Whatever is neither "win" nor "lose", such as the default
        // "none", counts as unfinished, so the three counters add up to row.runs.
        row.wins += r->outcome == "win";
        row.losses += r->outcome == "lose";
        row.unfinished += r->outcome != "win" && r->outcome != "lose";
        times.push_back(r->battleSeconds);
        row.hpLeft += r->hp;
        shots += r->shots;
        hits += r->hits;
        row.kicks += r->kicks;
        row.reloads += r->reloads;
        row.money += r->money;
        // The hash carries on from run to run, so it depends on their order. The newline keeps
        // "ab" then "c" apart from "a" then "bc". Without the cast, a negative char would be
        // sign-extended and flip the upper bits as well.
        for (char c : r->trace + "\n") hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
    // With no runs the divisor is 1, so the means come out as 0 instead of NaN.
    const double n = runs.empty() ? 1.0 : static_cast<double>(runs.size());
    row.winRate = row.wins / n;
    row.medianSeconds = SimulateReport::Percentile(times, 0.5);
    row.p90Seconds = SimulateReport::Percentile(times, 0.9);
    row.hpLeft /= n;
    row.shots = shots / n;
    // Accuracy is pooled over the runs: 1 hit of 2 shots and 9 of 10 give 10/12 = 0.833, not the
    // 0.7 that averaging the two ratios would give.
    row.accuracy = shots > 0 ? static_cast<double>(hits) / shots : 0.0;
    row.kicks /= n;
    row.reloads /= n;
    row.money /= n;
    row.traces = HashText(hash);
    return row;
}

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A number as JSON holds it: rounded, so the report reads the same on any machine that ran it.
double Round(double v, int decimals) {
    // For example 0.66667 at 4 decimals becomes 6666.7, then 6667, then 0.6667. Halves round away
    // from zero.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

} // namespace

// Takes its own copy because it sorts. Summarise calls it twice on the same times.
double SimulateReport::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: for 10 values p = 0.9 gives rank 9, index 8. For 4 values the median is
    // the second, with no averaging of the middle pair. The clamp keeps a rank of 0 from wrapping
    // below index 0, and needs the early return above so that its upper bound is at least 1.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

SimulateReport::SimulateReport(const SimulationPlan& plan, std::string contentHash, std::vector<RunOutcome> outcomes)
    : plan_(plan), contentHash_(std::move(contentHash)), outcomes_(std::move(outcomes)) {
    // A level without outcomes still gets its row, with zero runs. The pointers refer to the
    // member outcomes_, not to the moved-from parameter, and last only for one pass of the loop.
    for (const std::string& skill : plan_.skills) {
        for (int level = plan_.firstLevel; level <= plan_.lastLevel; ++level) {
            std::vector<const RunOutcome*> runs;
            for (const RunOutcome& r : outcomes_)
                if (r.skill == skill && r.level == level) runs.push_back(&r);
            rows_.push_back(Summarise(skill, level, runs));
        }
    }
}

std::string SimulateReport::Table() const {
    std::ostringstream out;
    char line[256];
    // The widths here must match those of the row format below. The wins column is 5 wide because
    // "%2d/%-2d" takes 2 + 1 + 2 characters.
    std::snprintf(line, sizeof line, "%-7s %5s %5s %8s %8s %6s %7s %6s %6s %7s %6s  %s\n", "skill", "level", "wins",
                  "median s", "p90 s", "hp", "shots", "acc %", "kicks", "reloads", "money", "traces");
    out << line;
    for (const LevelRow& r : rows_) {
        std::snprintf(line, sizeof line, "%-7s %5d %2d/%-2d %8.1f %8.1f %6.1f %7.1f %6.1f %6.1f %7.1f %6.0f  %s\n",
                      r.skill.c_str(), r.level, r.wins, r.runs, r.medianSeconds, r.p90Seconds, r.hpLeft, r.shots,
                      r.accuracy * 100.0, r.kicks, r.reloads, r.money, r.traces.c_str());
        out << line;
    }
    // Errors follow the table in outcome order. Runs are numbered from 0 inside and from 1 for the
    // reader.
    for (const RunOutcome& r : outcomes_)
        if (!r.error.empty())
            out << "error: " << r.skill << " level " << r.level << " run " << r.run + 1 << ": " << r.error << "\n";
    return out.str();
}

std::string SimulateReport::Json(double wallSeconds) const {
    nlohmann::json report;
    report["format"] = 1;
    report["seed"] = plan_.seed;
    // Two plain numbers in braces become a JSON array, whereas the pairs starting with a string
    // further down become objects. The library's default object sorts its keys, so the order
    // written here is not the order in the output.
    report["levels"] = {plan_.firstLevel, plan_.lastLevel};
    report["runsPerLevel"] = plan_.runs;
    report["skills"] = plan_.skills;
    report["loadout"] = plan_.loadout;
    report["content"] = contentHash_;
    nlohmann::json rows = nlohmann::json::array();
    for (const LevelRow& r : rows_) {
        nlohmann::json runs = nlohmann::json::array();
        // Matches by skill and level as the constructor does, so runResults lists the same runs
        // that the row summarises, in the same order.
        for (const RunOutcome& o : outcomes_) {
            if (o.skill != r.skill || o.level != r.level) continue;
            runs.push_back({{"seed", o.seed}, {"outcome", o.outcome}, {"battleSeconds", Round(o.battleSeconds, 3)},
                            {"hp", o.hp}, {"shots", o.shots}, {"hits", o.hits}, {"kicks", o.kicks},
                            {"reloads", o.reloads}, {"swaps", o.swaps}, {"money", o.money}, {"trace", o.trace},
                            {"error", o.error}});
        }
        rows.push_back({{"skill", r.skill}, {"level", r.level}, {"runs", r.runs}, {"wins", r.wins},
                        {"losses", r.losses}, {"unfinished", r.unfinished}, {"winRate", Round(r.winRate, 4)},
                        {"medianSeconds", Round(r.medianSeconds, 3)}, {"p90Seconds", Round(r.p90Seconds, 3)},
                        {"hpLeft", Round(r.hpLeft, 3)}, {"shots", Round(r.shots, 3)},
                        {"accuracy", Round(r.accuracy, 4)}, {"kicks", Round(r.kicks, 3)},
                        {"reloads", Round(r.reloads, 3)}, {"money", Round(r.money, 3)}, {"traces", r.traces},
                        {"runResults", runs}});
    }
    report["results"] = rows;
    report["wallClock"] = {{"seconds", Round(wallSeconds, 2)}, {"jobs", plan_.jobs}};
    return report.dump(2) + "\n";
}

std::string SimulateReport::Svg() const {
    // Two panels side by side: win rate (0-100 %) and median battle time (0 to the longest), each
    // against level; one coloured line per skill, with the 60-180 s band shaded on the time panel.
    constexpr int kWidth = 960, kHeight = 400, kPanel = 400, kLeft = 60, kTop = 40, kPlot = 300, kGap = 80;
    static const char* kColours[] = {"#d62728", "#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
    // Starting at 180 keeps the shaded band inside the panel. Rounding up to whole minutes then
    // turns a longest median of 200 s into an axis of 240 s.
    double longest = 180.0;
    for (const LevelRow& r : rows_) longest = std::max(longest, r.medianSeconds);
    longest = std::ceil(longest / 60.0) * 60.0;
    const int levels = std::max(1, plan_.lastLevel - plan_.firstLevel);
    auto x = [&](int panel, int level) {
        // Multiplying before the integer division puts the last level exactly on the right edge:
        // for levels 1-24, level 24 gives 23 * 400 / 23 = 400. A single level sits in the middle.
        return kLeft + panel * (kPanel + kGap) + (plan_.lastLevel == plan_.firstLevel ? kPanel / 2 : (level - plan_.firstLevel) * kPanel / levels);
    };
    // SVG's y grows downwards, so values are subtracted from the bottom edge at 340: a rate of 0.5
    // lands at 190 and a rate of 1 at 40.
    auto yRate = [&](double rate) { return kTop + kPlot - rate * kPlot; };
    auto yTime = [&](double s) { return kTop + kPlot - s / longest * kPlot; };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight + 40
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const char* titles[] = {"win rate (%)", "median battle time (s)"};
    for (int panel = 0; panel < 2; ++panel) {
        const int left = kLeft + panel * (kPanel + kGap);
        svg << "<text x=\"" << left << "\" y=\"" << kTop - 15 << "\" font-size=\"14\">" << titles[panel] << "</text>\n";
        // Drawn before the frame and the curves, because later SVG elements cover earlier ones. On
        // a 180 s axis the band runs from y = 40 to y = 240.
        if (panel == 1)
            svg << "<rect x=\"" << left << "\" y=\"" << Fixed(yTime(std::min(180.0, longest)), 1) << "\" width=\"" << kPanel
                << "\" height=\"" << Fixed(yTime(60.0) - yTime(std::min(180.0, longest)), 1)
                << "\" fill=\"#eeeeee\"/>\n";
        svg << "<rect x=\"" << left << "\" y=\"" << kTop << "\" width=\"" << kPanel << "\" height=\"" << kPlot
            << "\" fill=\"none\" stroke=\"#444\"/>\n";
        for (int tick = 0; tick <= 4; ++tick) {
            const double y = kTop + kPlot - tick * kPlot / 4.0;
            const std::string label = panel == 0 ? Fixed(tick * 25.0, 0) : Fixed(tick * longest / 4.0, 0);
            svg << "<line x1=\"" << left - 4 << "\" x2=\"" << left << "\" y1=\"" << Fixed(y, 1) << "\" y2=\"" << Fixed(y, 1)
                << "\" stroke=\"#444\"/><text x=\"" << left - 8 << "\" y=\"" << Fixed(y + 4, 1)
                << "\" text-anchor=\"end\">" << label << "</text>\n";
        }
        for (int level = plan_.firstLevel; level <= plan_.lastLevel; ++level)
            svg << "<text x=\"" << x(panel, level) << "\" y=\"" << kTop + kPlot + 16 << "\" text-anchor=\"middle\">" << level
                << "</text>\n";
        svg << "<text x=\"" << left + kPanel / 2 << "\" y=\"" << kTop + kPlot + 34 << "\" text-anchor=\"middle\">level</text>\n";
    }
    for (size_t s = 0; s < plan_.skills.size(); ++s) {
        // Colours repeat from the seventh skill on.
        const char* colour = kColours[s % std::size(kColours)];
        std::string rate, time;
        for (const LevelRow& r : rows_) {
            // Rows are stored by rising level, so the points run from left to right and the line
            // never doubles back.
            if (r.skill != plan_.skills[s]) continue;
            rate += std::to_string(x(0, r.level)) + "," + Fixed(yRate(r.winRate), 1) + " ";
            time += std::to_string(x(1, r.level)) + "," + Fixed(yTime(r.medianSeconds), 1) + " ";
        }
        for (const std::string* points : {&rate, &time})
            svg << "<polyline points=\"" << *points << "\" fill=\"none\" stroke=\"" << colour
                << "\" stroke-width=\"2\"/>\n";
        svg << "<rect x=\"" << kLeft + static_cast<int>(s) * 120 << "\" y=\"" << kHeight + 12 << "\" width=\"12\" height=\"12\" fill=\""
            << colour << "\"/><text x=\"" << kLeft + static_cast<int>(s) * 120 + 18 << "\" y=\"" << kHeight + 22 << "\">"
            << plan_.skills[s] << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace app
