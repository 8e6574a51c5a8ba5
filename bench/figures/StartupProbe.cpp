#include "bench/figures/StartupProbe.h"

#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/WindowedGame.h"
#include "bench/figures/Timing.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"

namespace bench {
namespace {

constexpr int kFrameLimit = 60 * 30;

double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

// Frames until the main scene has had one; `frame` runs one and says whether the game goes on.
// `held` says whether the game is held (a window without the focus holds the loading scene).
template <class Frame, class Held>
int Run(engine::World& world, Frame&& frame, Held&& held) {
    double waited = 0;
    int frames = 0;
    for (; frames < kFrameLimit; ++frames) {
        const bool loading = world.activeScene() == 0;
        const auto start = Clock::now();
        if (!frame()) {
            ++frames;
            break;
        }
        if (loading && world.activeScene() == 0) waited += SecondsSince(start);
        if (world.activeScene() == 1) {
            std::printf("ready=%.3f waited=%.3f\n", Ms(Clock::now()), waited * 1e3);
            return 0;
        }
    }
    std::fprintf(stderr, "precinct_bench: the main scene never came (%d frames in scene %d, %s%s)\n", frames,
                 world.activeScene(), frames < kFrameLimit ? "the run ended" : "the frame limit",
                 held() ? "; the window lost the focus to another window on its display" : "");
    return 1;
}

} // namespace

int RunStartupProbe(const std::string& mode, const std::string& dataDir) {
    engine::Log::SetEcho(false);
    app::PlayOptions options;
    options.headless = mode != "window";
    options.dataDir = dataDir;
    options.seed = 1;
    const float step = engine::HeadlessDriver::kDefaultStep;
    std::string error;
    if (options.headless) {
        app::GameSession session(options);
        if (!session.Start(error)) return 2;
        const int code = Run(session.engine().world(), [&] { return session.Frame(step); }, [] { return false; });
        session.Finish();
        return code;
    }
    app::WindowedRun run(options);
    engine::WindowSettings settings;
    settings.vsync = false; // frames as fast as they go: the figure is the work, not the display's pace
    if (!run.Start(settings, error)) {
        std::fprintf(stderr, "precinct_bench: %s\n", error.c_str());
        return 2;
    }
    const int code = Run(run.session.engine().world(), [&] {
        run.window->PumpEvents(run.session.engine());
        const bool more = run.session.Frame(step);
        run.window->SwapBuffers();
        return more;
    }, [&] { return run.window->paused(); });
    run.session.Finish();
    return code;
}

} // namespace bench
