// What a whole headless battle costs, played from the loading scene to the result panel: level 1 of
// the real content with the bot at each skill (the simulator plays many of these), and the frames
// it took. The officer's shooting, his laser and aim-marker scans and his solvers run every frame.
#include <filesystem>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/automation/Automation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace {

void BM_HeadlessLevelOne(benchmark::State& state, const char* skill) {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-bench-play-" + std::to_string(::getpid()));
    std::int64_t frames = 0;
    int wins = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        app::PlayOptions options;
        options.headless = true;
        options.level = 1;
        options.bot = skill;
        options.seconds = 240.0;
        options.seed = 3;
        options.dataDir = dir.string();
        {
            app::GameSession session(options);
            std::string error;
            if (!session.Start(error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
            }
            frames += engine::Time::frameCount();
            wins += engine::Automation::Result().outcome == "win";
            session.Finish();
        }
        engine::Application::Reset();
    }
    std::filesystem::remove_all(dir);
    state.counters["frames/battle"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_HeadlessLevelOne, weak, "weak")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessLevelOne, strong, "strong")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessLevelOne, standing_still, "none")->Unit(benchmark::kMillisecond);

} // namespace
