/*
 * Carries one run from its options to its result line. Start settles the conditions first (replay,
 * data folder, seed, clock, platform, preferences) and only then sets up the game, which reads
 * them. Frame applies script commands, lets a replay supply the step, records it and advances the
 * engine; Finish quits the game and reports. Much of the state is process-wide, such as the random
 * generator, wall clock, preferences and trace, and the destructor resets most of it for the next
 * session.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <stdlib.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ContentDirectory.h"
#include "app/ContentHash.h"
#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/random/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

namespace app {

GameSession::GameSession(PlayOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The engine goes before the preference store its game code uses, and the store before the
    // replay's folder, which contains its database.
    engine_.reset();
    prefs_.reset();
    engine::WallClock::Reset();
    engine::Preferences::Use(nullptr);
    engine::Automation::Reset();
    engine::Trace::Reset();
    if (!replayFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder_, ec);
    }
}

namespace {
// Every key of the store with its value, as JSON (integers as numbers, texts as strings).
nlohmann::json SnapshotPrefs(const engine::PreferenceStore& store) {
    nlohmann::json prefs = nlohmann::json::object();
    // GetString returns this marker for a key that holds no text, and that is how integers are
    // told apart.
    constexpr const char* kNotText = "\x01not text";
    for (const std::string& key : store.Keys()) {
        const std::string text = store.GetString(key, kNotText);
        if (text == kNotText) prefs[key] = store.GetInt(key);
        else prefs[key] = text;
    }
    return prefs;
}
} // namespace

// Runs before the rest of Start because it overwrites the options Start goes on to read. Content
// with a different hash is refused, since the same inputs would then play out differently.
bool GameSession::StartReplay(std::string& error) {
    auto recording = InputRecording::Load(options_.replay, error);
    if (!recording) return false;
    const std::string content = HashText(HashContentDirectory(ResolveContentDirectory(options_.contentDir)));
    if (recording->content != content) {
        error = options_.replay + ": recorded with other content (" + recording->content + "), not this content (" +
                content + ")";
        return false;
    }
    // The recorded run's own conditions; the inputs come from the recording alone.
    options_.seed = recording->seed;
    // The recording stores "no level" as 0, so 0 turns back into an unset option.
    options_.level = recording->level > 0 ? std::optional<int>(recording->level) : std::nullopt;
    options_.loadout = recording->loadout;
    options_.platform = recording->platform;
    options_.offline = recording->offline;
    options_.adsFill = recording->adsFill;
    options_.playerWatchesAds = recording->adsWaitForPlayer; // with no bot this keeps the recorded closing
    options_.bot = "none";
    options_.script.clear();
    // mkdtemp writes the final name into this array, so it cannot be a string literal. The fresh
    // folder keeps the replay away from the player's own data.
    char pattern[] = "/tmp/precinct-replay-XXXXXX";
    if (!::mkdtemp(pattern)) {
        error = "no temporary data folder for the replay";
        return false;
    }
    replayFolder_ = options_.dataDir = pattern;
    replayer_.emplace(std::move(*recording));
    return true;
}

void GameSession::RestorePrefs(const nlohmann::json& prefs) {
    for (const auto& [key, value] : prefs.items()) {
        if (value.is_string()) prefs_->SetString(key, value.get<std::string>());
        else if (value.is_number_integer()) prefs_->SetInt(key, value.get<int>());
    }
}

void GameSession::StartRecording() {
    InputRecording header;
    header.seed = options_.seed;
    header.content = HashText(HashContentDirectory(ResolveContentDirectory(options_.contentDir)));
    header.level = options_.level.value_or(0);
    header.loadout = options_.loadout;
    header.platform = options_.platform;
    header.offline = options_.offline;
    header.adsFill = options_.adsFill;
    // The exact opposite of the ad network's automatic closing in the game setup. A run with a bot
    // stores false, and the replay, which has no bot, still closes ads by itself.
    header.adsWaitForPlayer = options_.playerWatchesAds && options_.bot == "none";
    header.prefs = SnapshotPrefs(*prefs_);
    recorder_.emplace(options_.record, std::move(header));
}

bool GameSession::Start(std::string& error) {
    if (!options_.replay.empty() && !StartReplay(error)) return false;
    auto folder = ResolveDataFolder(options_.dataDir, error);
    if (!folder) return false;
    // Seed 0 means "choose one". Setting the lowest bit keeps the choice from being 0 again: a
    // remainder of 10 becomes 11, and 0 becomes 1. The chosen seed is kept in the options, so the
    // recording and the result line show it.
    if (options_.seed == 0)
        options_.seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() % 2147483647u) | 1u;
    engine::Random::InitState(options_.seed);

    if (!options_.script.empty()) {
        auto script = engine::Script::Load(options_.script, error);
        if (!script) return false;
        script_.emplace(std::move(*script));
    }

    engine_ = std::make_unique<engine::Engine>();
    if (!options_.now.empty()) {
        auto start = engine::WallClock::ParseLocal(options_.now, error);
        if (!start) {
            error = "--now: " + error;
            return false;
        }
        engine::WallClock::StartAt(*start);
    }
    engine::Application::SetPersistentDataPath(*folder);
    if (!options_.platform.empty()) {
        engine::RuntimePlatform platform;
        if (!engine::Application::ParsePlatform(options_.platform, platform)) {
            error = "unknown platform '" + options_.platform + "' (linux, windows, osx, android, iphone)";
            return false;
        }
        engine::Application::SetPlatform(platform);
    }
    prefs_ = engine::PreferenceStore::Open(*folder + "/prefs.db");
    engine::Preferences::Use(prefs_.get());
    // Headless frames see the canvas's reference size (a replay sets the recorded one).
    if (options_.headless) engine::Screen::SetSize(1920, 1080);
    // Restoring comes before recording, and both before the game is set up, so a recording's
    // snapshot holds the preferences as the game first finds them.
    if (replayer_) RestorePrefs(replayer_->recording().prefs);
    if (!options_.record.empty()) {
        StartRecording();
        recorder_->Attach(*engine_);
    }

    if (!options_.traceOut.empty()) {
        traceOut_ = std::make_unique<std::ofstream>(options_.traceOut);
        if (!*traceOut_) {
            error = "cannot write the trace to " + options_.traceOut;
            return false;
        }
        // The sink holds a bare pointer to the stream. The destructor resets the trace in its
        // body, before the stream member is destroyed.
        engine::Trace::SetSink([out = traceOut_.get()](std::string_view line) { *out << line << "\n"; });
    }
    if (!SetUpGame(*engine_, options_, error)) return false;
    engine_->world().LoadScene(0);
    return true;
}

bool GameSession::ShouldStop() {
    if (engine_->quitting()) return true;
    // Sums of 1/60 s steps can end a hair below the limit; the tolerance avoids playing one frame
    // too many.
    if (options_.seconds && runTime_ + 1e-9 >= *options_.seconds) return true;
    // A finished script ends the run only when neither a time limit nor a level was given, as
    // those have their own end.
    if (script_ && script_->finished() && !options_.seconds && !options_.level) return true;
    if (options_.level && engine::Automation::Result().outcome != "none") return true;
    if (replayer_ && replayer_->finished()) return true;
    return false;
}

bool GameSession::Frame(double unscaledDelta) {
    if (script_ && !script_->ApplyDue(runTime_, error_)) return false;
    // The recorded step replaces the caller's before it is recorded, played and added to the run
    // time, so all three agree.
    if (replayer_) unscaledDelta = replayer_->BeforeFrame(*engine_);
    if (recorder_) recorder_->BeforeFrame(unscaledDelta);
    engine_->Frame(unscaledDelta);
    runTime_ += std::max(0.0, unscaledDelta);
    return !ShouldStop();
}

// Returns an empty line on a second call, or when Start failed before the engine was made.
std::string GameSession::Finish() {
    if (finished_ || !engine_) return {};
    finished_ = true;
    if (recorder_) {
        std::string error;
        // Written before the quit frame below, which is therefore not part of the recorded input.
        // A failed write is logged and the run still finishes.
        if (!recorder_->Write(*engine_, error)) engine::Log::Error(error);
    }
    if (!engine_->quitting()) {
        engine_->QueueQuit();
        engine_->Frame(0.0); // delivers the quit notification (the profile is saved there)
    }
    if (!options_.dumpState.empty()) {
        nlohmann::json state = nlohmann::json::object();
        // Taken after the quit frame, so the dump includes what the game changed while quitting.
        engine::Automation::WriteState(state);
        std::ofstream out(options_.dumpState);
        out << state.dump(2) << "\n";
        if (!out) engine::Log::Error("Could not write the state dump to " + options_.dumpState);
    }
    engine::RunResult r = engine::Automation::Result();
    char line[256];
    std::snprintf(line, sizeof line, "result: %s level=%d time=%.2f kills=%d hp=%g money=%d seed=%u trace=%s",
                  r.outcome.c_str(), r.level, engine::Time::unscaledTime(), r.kills, r.hp, r.money, options_.seed,
                  engine::Trace::HashText().c_str());
    return line;
}

// Exit code 2 means that the start or a script command failed. A lost battle still returns 0; its
// outcome is in the result line, which is printed after a script error too.
int RunHeadless(const PlayOptions& options) {
    GameSession session(options);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    const double step = engine::HeadlessDriver::kDefaultStep;
    while (session.Frame(step)) {
    }
    bool failed = !session.error().empty();
    if (failed) std::fprintf(stderr, "precinct: %s\n", session.error().c_str());
    std::string result = session.Finish();
    std::printf("%s\n", result.c_str());
    return failed ? 2 : 0;
}

} // namespace app
