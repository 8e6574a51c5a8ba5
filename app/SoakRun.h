#pragma once
// The soak's player: one game session, headless, in which the bot plays battle after battle the
// way the game goes between them (SoakSchedule's roads: the result panels' buttons, the pause
// panel, the main scene loaded again, the menu, the mode selection and the arsenal), each press a
// tap on a button a finger could reach. Before each battle it sets the skill and the guns a player
// of that level would take; after each, once its result panel can be left, it measures what the
// process holds (SoakSample).
//
// The profile continues from battle to battle, as a player's does; a road through the menu sets
// the level the schedule asks for, as --level does. The data folder is a fresh temporary one,
// removed at the end.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SoakCheck.h"
#include "app/SoakSchedule.h"

namespace engine {
class LogCapture;
}

namespace app {

struct SoakOptions {
    int battles = 200;
    std::uint32_t seed = 1;
    int firstLevel = 1, lastLevel = 0;  // counted from 1; 0: the content's last level
    std::vector<std::string> skills{"weak", "medium", "strong", "0.1", "0.5", "0.8"};
    std::string contentDir;             // empty: the game's own
    double battleLimit = 600.0;         // seconds of battle before it is left as not over
    double stuckLimit = 120.0;          // seconds between battles without a step forward
};

// The samples the soak keeps, one a battle: each costs the heap about 1.5 KB (its pools and their
// names), 150 KB over 100 battles, which the plateau check would take for the game's own growth.
// So the heap a sample records is the process's less the record's own blocks, summed block by block
// (the heap's change around an addition misses blocks the allocator's cache of freed ones serves).
class SoakRecord {
public:
    // Keeps `sample` with the heap in use now less what the record holds, `sample` included.
    const SoakSample& Add(SoakSample sample);
    const std::vector<SoakSample>& samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }
    // The heap the record holds: its samples' blocks and its own array.
    std::size_t heldBytes() const;

private:
    static std::size_t BytesOf(const SoakSample& sample);
    std::vector<SoakSample> samples_;
    std::size_t samplesBytes_ = 0;
};

class SoakRun {
public:
    explicit SoakRun(SoakOptions options);

    // Plays every battle, calling `onBattle` after each. False with error() set when the game
    // could not start, quit, or stopped going anywhere between battles (what it waited for, and the
    // panels on show, are named).
    bool Play(const std::function<void(const SoakSample&)>& onBattle);

    const std::vector<SoakSample>& samples() const { return record_.samples(); }
    const std::string& error() const { return error_; }

private:
    enum class Phase { AwaitBattle, InBattle, AwaitResultPanel, AwaitMenu, Abandon };

    bool PlaySession(const std::string& folder, const std::function<void(const SoakSample&)>& onBattle);
    void CountProblems(engine::LogCapture& log);
    bool Step(double now);
    void StartBattle(double now);
    void EndBattle(const std::string& outcome, int kills, double now);
    void LeaveBattle(double now);
    void SetUpNext(bool setLevel);
    void PressDue(double now);
    void Press(std::vector<const char*> names, double now);
    SoakSample Measure() const;
    bool Fail(const std::string& waitingFor);
    bool NewBattleBegun() const;

    SoakOptions options_;
    std::optional<SoakSchedule> schedule_;  // made once the content's level count is known
    SoakRecord record_;
    SoakSample pending_;              // the battle under way
    Phase phase_ = Phase::AwaitBattle;
    std::vector<const char*> presses_;  // buttons to tap in order, each once it can be reached
    double lastPress_ = -1.0;
    double battleStart_ = 0.0;
    double lastProgress_ = 0.0;
    bool abandonNext_ = false;        // the battle about to start is left through the pause panel
    std::int64_t leftAtFrame_ = -1;   // the frame the last battle was left: a battle begun later is new
    int warnings_ = 0, errors_ = 0;   // logged during the battle under way
    std::string firstProblem_;        // the first of them
    int furthestLevel_ = 1;           // the furthest level played so far (counted from 1)
    std::string error_;
};

} // namespace app
