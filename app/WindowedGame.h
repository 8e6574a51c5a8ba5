#pragma once
// The game in a window: the same session as headless play, with the window's events as input, the
// renderer drawing every frame and the buffers swapped at the target frame rate.
#include <string>

#include "app/PlayOptions.h"

namespace app {

// `precinct play`: runs until the window closes (or the play options end the run). Exit code.
int RunWindowed(const PlayOptions& options);

// `precinct screenshot`: plays with a fixed 1/60 s step until `afterSeconds` of unscaled time, then
// writes that frame to `outPath` as a PNG. Exit code.
// With a `showcase` name the picture shows that still line-up (app/Showcase.h) instead of the game.
int RunScreenshot(const PlayOptions& options, const std::string& outPath, double afterSeconds,
                  const std::string& showcase = "");

} // namespace app
