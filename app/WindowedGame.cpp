#include "app/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/Showcase.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/audio/OpeningAudioOutput.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PauseIdler.h"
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

// How long a paused window sleeps at most before it looks at its events again.
constexpr int kIdleWaitMs = 250;

} // namespace

WindowedRun::WindowedRun(const PlayOptions& options) : session(WithPlayer(options)) {}

PlayOptions WindowedRun::WithPlayer(PlayOptions options) {
    options.playerWatchesAds = true;
    return options;
}

WindowedRun::~WindowedRun() {
    engine::AudioOutput::Use(nullptr);
    engine::AudioClip::SetSynthesizeAhead(false);
    engine::DebugViews::Uninstall();
}

bool WindowedRun::Start(engine::WindowSettings settings, std::string& error) {
    settings.playerInput = session.options().replay.empty(); // a replay plays the recorded inputs alone
    // Clips will be heard: they synthesise on workers from the moment they are made.
    engine::AudioClip::SetSynthesizeAhead(true);
    // The session starts on a worker while the window opens (loading the GL driver is most of the
    // window's time); it touches neither SDL nor the screen's size. Its log lines are written when
    // it is waited for, after the window's, as when the two ran one after the other.
    struct Started {
        bool ok = false;
        std::string error;
        std::vector<engine::LogEntry> log;
    };
    auto startSession = [this] {
        Started started;
        engine::LogHold hold;
        started.ok = session.Start(started.error);
        started.log = hold.Take();
        return started;
    };
    std::future<Started> starting;
    try {
        starting = std::async(std::launch::async, startSession);
    } catch (const std::system_error&) {
        // No worker to be had: the session starts after the window.
    }
    window = engine::Window::Open(settings, error);
    if (window) {
        // The audio device opens on a worker (a tenth of a second with no sound card) while the
        // loading scene runs; the first sound, the menu's music, waits for it if need be. It starts
        // after the window: SDL's subsystems are not started from two threads at once.
        audio = std::make_unique<engine::OpeningAudioOutput>([](std::vector<engine::LogEntry>& notes) {
            std::string audioError;
            std::unique_ptr<engine::AudioOutput> output = engine::MixerAudioOutput::Open(audioError, notes);
            if (!output) notes.push_back({engine::LogLevel::Warning, "Audio: " + audioError + "; the game is silent"});
            return output;
        });
        engine::AudioOutput::Use(audio.get());
    }
    if (!window) {
        if (starting.valid()) starting.wait(); // the worker is still using the session
        return false;
    }
    const Started started = starting.valid() ? starting.get() : startSession();
    for (const engine::LogEntry& entry : started.log) engine::Log::Write(entry.level, entry.text);
    if (!started.ok) {
        error = started.error;
        return false;
    }
    renderer = session.engine().AddSystem<engine::Renderer>();
    if (!renderer->ready()) {
        error = renderer->error();
        return false;
    }
    engine::DebugViews::Install(); // colliders and the navigation mesh behind F3
    return true;
}

int WindowedRun::End(bool failed) {
    if (!session.error().empty()) {
        std::fprintf(stderr, "precinct: %s\n", session.error().c_str());
        failed = true;
    }
    std::printf("%s\n", session.Finish().c_str());
    return failed ? 2 : 0;
}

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
    engine::PauseIdler idler;
    while (true) {
        const auto frameStart = Clock::now();
        run.window->PumpEvents(run.session.engine());
        if (idler.Idle(run.window->paused(), run.session.engine().quitPending())) {
            run.window->WaitForEvent(kIdleWaitMs);
            last = Clock::now(); // the idle time is no frame's time
            continue;
        }
        if (!run.session.Frame(delta)) break;
        run.window->SwapBuffers();
        engine::FramePacer::RestUntilDue(frameStart);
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
    auto pixels = run.renderer->ReadPixels(width, height);
    const bool written = engine::ImageFile::WritePng(outPath, width, height, std::move(pixels), error);
    if (!written) std::fprintf(stderr, "precinct: %s\n", error.c_str());
    else std::fprintf(stderr, "precinct: wrote %s (%dx%d) at %.2f s\n", outPath.c_str(), width, height,
                      run.session.runTime());
    return run.End(!written);
}

} // namespace app
