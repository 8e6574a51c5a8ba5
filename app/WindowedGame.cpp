#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "app/Showcase.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugViews.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr double kLongestFrame = 0.1;
// With no frame rate asked for the loop runs at a phone's usual 60. It always rests until the frame
// is due: vsync is not always real (virtual X servers return from the swap at once).
constexpr int kFallbackFrameRate = 60;

struct WindowedRun {
    std::unique_ptr<engine::Window> window; // declared first: the GL context outlives the renderer
    std::unique_ptr<engine::MixerAudioOutput> audio;
    GameSession session;
    engine::Renderer* renderer = nullptr;

    explicit WindowedRun(const PlayOptions& options) : session(WithPlayer(options)) {}

    static PlayOptions WithPlayer(PlayOptions options) {
        options.playerWatchesAds = true;
        return options;
    }
    ~WindowedRun() {
        engine::AudioOutput::Use(nullptr);
        engine::DebugViews::Uninstall();
    }

    bool Start(const engine::WindowSettings& settings, std::string& error) {
        window = engine::Window::Open(settings, error);
        if (!window) return false;
        std::string audioError;
        audio = engine::MixerAudioOutput::Open(audioError);
        if (audio) engine::AudioOutput::Use(audio.get());
        else engine::Log::Warning("Audio: " + audioError + "; the game is silent");
        if (!session.Start(error)) return false;
        renderer = session.engine().AddSystem<engine::Renderer>();
        if (!renderer->ready()) {
            error = renderer->error();
            return false;
        }
        engine::DebugViews::Install(); // colliders and the navigation mesh behind F3
        return true;
    }

    int End(bool failed) {
        if (!session.error().empty()) {
            std::fprintf(stderr, "precinct: %s\n", session.error().c_str());
            failed = true;
        }
        std::printf("%s\n", session.Finish().c_str());
        return failed ? 2 : 0;
    }
};

void RestUntilNextFrame(Clock::time_point frameStart) {
    int fps = engine::Application::targetFrameRate();
    if (fps <= 0) fps = kFallbackFrameRate;
    const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
}

} // namespace

int RunWindowed(const PlayOptions& options) {
    WindowedRun run(options);
    std::string error;
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    if (!run.Start(settings, error)) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    if (!run.window->onScreen()) {
        std::fprintf(stderr, "precinct: there is no display to show the game on; play with --headless, or "
                             "under xvfb-run for pictures\n");
        return 2;
    }
    auto last = Clock::now();
    double delta = engine::HeadlessDriver::kDefaultStep;
    while (true) {
        const auto frameStart = Clock::now();
        run.window->PumpEvents(run.session.engine());
        if (!run.session.Frame(delta)) break;
        run.window->SwapBuffers();
        RestUntilNextFrame(frameStart);
        const auto now = Clock::now();
        delta = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
    }
    return run.End(false);
}

int RunScreenshot(const PlayOptions& options, const std::string& outPath, double afterSeconds,
                  const std::string& showcase) {
    WindowedRun run(options);
    std::string error;
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.vsync = false; // a fixed step: the picture shows game time, not wall time
    if (!run.Start(settings, error) || (!showcase.empty() && !ShowShowcase(run.session.engine(), showcase, error))) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    const double step = engine::HeadlessDriver::kDefaultStep;
    while (true) {
        run.window->PumpEvents(run.session.engine());
        const bool more = run.session.Frame(step);
        if (!more || run.session.runTime() + 1e-9 >= afterSeconds) break;
        run.window->SwapBuffers();
    }
    int width = 0, height = 0;
    const auto pixels = run.renderer->ReadPixels(width, height);
    const bool written = engine::ImageFile::WritePng(outPath, width, height, pixels, error);
    if (!written) std::fprintf(stderr, "precinct: %s\n", error.c_str());
    else std::fprintf(stderr, "precinct: wrote %s (%dx%d) at %.2f s\n", outPath.c_str(), width, height,
                      run.session.runTime());
    return run.End(!written);
}

} // namespace app
