// What a drawn battle frame costs at each quality: level 11 (the car park at night, the most
// zombies) played by the strong bot in a 1280x720 window, every frame simulated, drawn and
// swapped, from the fade's end on. Needs a display (run under xvfb-run for the software renderer
// of a virtual X server, which the Low quality is meant to keep at 30 frames a second or better).
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace {

void BM_WindowedBattleFrame(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::Log::SetEcho(false);
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("precinct-bench-draw-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PreferenceStore::Open((dir / "prefs.db").string())->SetInt("quality", quality);
    app::PlayOptions options;
    options.level = 11;
    options.bot = "strong";
    options.seed = 3;
    options.adsFill = 0.0;
    options.dataDir = dir.string();
    {
        app::GameSession session(options);
        if (!session.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Renderer* renderer = session.engine().AddSystem<engine::Renderer>();
        const float step = engine::HeadlessDriver::kDefaultStep;
        // Into the battle, past its opening fade.
        while (engine::Time::unscaledTime() < 14.0 && session.Frame(step)) window->SwapBuffers();
        for (auto _ : state) {
            window->PumpEvents(session.engine());
            if (!session.Frame(step)) {
                state.SkipWithError("the battle ended");
                break;
            }
            window->SwapBuffers();
        }
        state.counters["scenePixels"] = renderer->stats().sceneWidth * renderer->stats().sceneHeight;
        state.counters["drawCalls"] = renderer->stats().drawCalls;
        state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        session.Finish();
    }
    engine::Application::Reset();
    engine::RenderQuality::Reset();
    engine::Canvas::SetInterfaceScale(1.0f);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_WindowedBattleFrame)->ArgName("quality")->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
