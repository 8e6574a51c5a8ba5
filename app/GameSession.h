#pragma once
// One run of the game: data folder, preference store, engine, templates and scenes, the start-up
// hook, then the frame loop (headless here; the window drives the same session frame by frame).
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/PlayOptions.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

class GameSession {
public:
    explicit GameSession(PlayOptions options);
    ~GameSession();

    // Prepares everything up to the loading scene. False with `error` set when the run cannot start.
    bool Start(std::string& error);
    // One frame of `unscaledDelta` seconds: script commands due, then the engine frame. False when the
    // run should end (quit, script or time over, the --level battle finished, or a script error).
    bool Frame(double unscaledDelta);
    // Ends the run: delivers quit to the game, writes the state dump, returns the result line.
    std::string Finish();

    const std::string& error() const { return error_; }
    // Seconds of frames this run has played, counted whether or not the game's clock ran: script
    // lines and --seconds count in it, so a paused desktop run still reaches its resume line.
    double runTime() const { return runTime_; }
    engine::Engine& engine() { return *engine_; }
    const PlayOptions& options() const { return options_; }

private:
    bool ShouldStop();
    bool StartReplay(std::string& error);
    void StartRecording();
    void RestorePrefs(const nlohmann::json& prefs);

    std::optional<RunRecorder> recorder_;
    std::optional<RunReplayer> replayer_;
    std::string replayFolder_;
    std::unique_ptr<std::ofstream> traceOut_;  // the fresh data folder of a replay, removed at the end
    PlayOptions options_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<ScriptRunner> script_;
    std::string error_;
    bool finished_ = false;
    double runTime_ = 0;
};

// `precinct play --headless ...`: runs a session with a fixed 1/60 s step. Returns the exit code.
int RunHeadless(const PlayOptions& options);

} // namespace app
