#pragma once
// The order of a soak's battles and the road the game takes from one to the next, as a player
// goes: every level of the range with one skill, then the same levels with the next skill. After
// a win the win panel's Next leads to the next level; when the schedule goes elsewhere (past the
// range's last level) the battle Next starts is left through the pause panel's Home. After a loss,
// every third lost battle is tried again (the lose panel's Try again, once), the others go Home and
// start the next battle from the menu. A battle that does not end in time is left through the
// pause panel too.
#include <string>
#include <vector>

namespace app {

// How the game reaches a battle from the previous one.
enum class SoakRoute {
    Start,      // the run's first battle, started as `--level` starts one
    Next,       // the win panel's Next (the next level, in the same scene)
    TryAgain,   // the lose panel's Try again (the same level, in the same scene)
    Home,       // the lose panel's Home: the main scene loads again, then Battle, mode, arsenal, Battle
    PauseHome,  // Next (after a win) or nothing (a battle not over), then Pause and Home, then as Home
};
const char* SoakRouteName(SoakRoute route);

struct SoakBattlePlan {
    int level = 1;       // counted from 1
    std::string skill;   // as --bot takes it
};

class SoakSchedule {
public:
    // Levels firstLevel..lastLevel (counted from 1), and at least one skill.
    SoakSchedule(int firstLevel, int lastLevel, std::vector<std::string> skills);

    const SoakBattlePlan& Current() const { return current_; }
    SoakRoute route() const { return route_; }  // how Current is reached

    // The current battle ended with "win", "lose" or "none" (not over in time): moves on to the
    // next battle and returns the road there.
    SoakRoute Advance(const std::string& outcome);

private:
    SoakBattlePlan At(int step) const;

    int firstLevel_, lastLevel_;
    std::vector<std::string> skills_;
    int step_ = 0;        // place in the schedule: level first, then skill, round and round
    int losses_ = 0;
    SoakBattlePlan current_;
    SoakRoute route_ = SoakRoute::Start;
};

} // namespace app
