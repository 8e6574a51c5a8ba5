/*
 * Plays levels 1 to 24 one after another in this process, with the same bot and seed, and keeps
 * the lowest ratio of game time to CPU time. Each battle gets an emptied data folder and is
 * followed by a reset of the application, which comes after the session's scope has closed.
 */
#include "bench/figures/SimulationFigures.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "bench/figures/Timing.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace bench {
namespace {

constexpr int kLevels = 24;
constexpr double kLongestBattle = 900; // game seconds; a battle that lasts longer is cut there

// Game seconds per CPU second of one battle of `level`; 0 when it cannot start.
double Speed(int level, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::PlayOptions options;
    options.headless = true;
    options.level = level;
    options.bot = "strong";
    options.seed = 3;
    options.seconds = kLongestBattle;
    options.dataDir = dir.string();
    double speed = 0;
    {
        app::GameSession session(options);
        std::string error;
        if (session.Start(error)) {
            // Read after Start, so building the session is not counted, while every frame from the
            // first one is.
            const double cpu = ProcessCpuSeconds();
            while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
            }
            const double used = ProcessCpuSeconds() - cpu;
            speed = used > 0 ? engine::Time::unscaledTime() / used : 0;
            session.Finish();
        }
    }
    engine::Application::Reset();
    return speed;
}

} // namespace

Figures MeasureSimulationFigures() {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-bench-sim-" + std::to_string(::getpid()));
    double worst = 0;
    int worstLevel = 0;
    for (int level = 1; level <= kLevels; ++level) {
        const double speed = Speed(level, dir);
        // A speed of 0 means no measurement and is passed over: speeds of 500, 0 and 420 for the
        // first three levels leave 420 and level 3.
        if (speed > 0 && (worstLevel == 0 || speed < worst)) {
            worst = speed;
            worstLevel = level;
        }
    }
    std::filesystem::remove_all(dir);
    if (worstLevel == 0) return {};
    return {{"sim_speed_x", worst, "x", Figure::Goal::AtLeast, 300, "worst: level " + std::to_string(worstLevel)}};
}

} // namespace bench
