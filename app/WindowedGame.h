#pragma once
// The game in a window: the same session as headless play, with the window's events as input, the
// renderer drawing every frame and the buffers swapped at the target frame rate.
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/platform/WindowSettings.h"

namespace engine {
class OpeningAudioOutput;
class Renderer;
class Window;
} // namespace engine

namespace app {

// The windowed game's parts, brought up in the order a start needs: the session (starting on a
// worker while the window and its GL context open), the audio output (opening on a worker), the
// renderer. The loops below drive it; the start-up benchmark
// times it frame by frame.
struct WindowedRun {
    std::unique_ptr<engine::Window> window; // declared first: the GL context outlives the renderer
    std::unique_ptr<engine::OpeningAudioOutput> audio; // still opening until the first sound
    GameSession session;
    engine::Renderer* renderer = nullptr;

    // A window has a player in front of it: he watches the advertisements.
    explicit WindowedRun(const PlayOptions& options);
    static PlayOptions WithPlayer(PlayOptions options);
    ~WindowedRun();
    bool Start(engine::WindowSettings settings, std::string& error);
    // Reports a session error, prints the result line and returns the exit code.
    int End(bool failed);
};

// `precinct play`: runs until the window closes (or the play options end the run). Exit code.
int RunWindowed(const PlayOptions& options);

// `precinct screenshot`: plays with a fixed 1/60 s step until `afterSeconds` of unscaled time, then
// writes that frame to `outPath` as a PNG. Exit code.
// With a `showcase` name the picture shows that still line-up (app/Showcase.h) instead of the game.
int RunScreenshot(const PlayOptions& options, const std::string& outPath, double afterSeconds,
                  const std::string& showcase = "");

} // namespace app
