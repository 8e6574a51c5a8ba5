/*
 * Turns a step counter into a level and a skill, and each battle's outcome into the road to the
 * next one.
 */
#include "app/SoakSchedule.h"

#include <algorithm>

namespace app {

const char* SoakRouteName(SoakRoute route) {
    switch (route) {
    case SoakRoute::Start: return "start";
    case SoakRoute::Next: return "next";
    case SoakRoute::TryAgain: return "retry";
    case SoakRoute::Home: return "home";
    case SoakRoute::PauseHome: return "pause-home";
    }
    return "?";
}

SoakSchedule::SoakSchedule(int firstLevel, int lastLevel, std::vector<std::string> skills)
    : firstLevel_(firstLevel), lastLevel_(std::max(firstLevel, lastLevel)), skills_(std::move(skills)) {
    if (skills_.empty()) skills_.push_back("strong");
    current_ = At(0);
}

// With levels 3 to 5, step 4 gives skill index 4 / 3 = 1 and level 3 + 4 % 3 = 4.
SoakBattlePlan SoakSchedule::At(int step) const {
    const int levels = lastLevel_ - firstLevel_ + 1;
    const auto skill = static_cast<std::size_t>(step / levels) % skills_.size();
    return {firstLevel_ + step % levels, skills_[skill]};
}

SoakRoute SoakSchedule::Advance(const std::string& outcome) {
    const SoakBattlePlan ended = current_;
    // The test order matters: a loss on a retry is not counted, so a battle is never retried twice
    // running. A retry leaves step_ and current_ alone.
    if (outcome == "lose" && route_ != SoakRoute::TryAgain && ++losses_ % 3 == 0) return route_ = SoakRoute::TryAgain;
    current_ = At(++step_);
    // Wrapping from level 5 back to 3, or repeating a single level, is not one level up, so it
    // goes through the pause panel.
    if (outcome == "win") return route_ = current_.level == ended.level + 1 ? SoakRoute::Next : SoakRoute::PauseHome;
    return route_ = outcome == "lose" ? SoakRoute::Home : SoakRoute::PauseHome;
}

} // namespace app
