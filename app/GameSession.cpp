#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DataFolder.h"
#include "app/GameSetup.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/random/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

namespace app {

GameSession::GameSession(PlayOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    engine_.reset();
    engine::Preferences::Use(nullptr);
    engine::Automation::Reset();
    engine::Trace::Reset();
}

bool GameSession::Start(std::string& error) {
    auto folder = ResolveDataFolder(options_.dataDir, error);
    if (!folder) return false;
    if (options_.seed == 0)
        options_.seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() % 2147483647u) | 1u;
    engine::Random::InitState(options_.seed);

    if (!options_.script.empty()) {
        auto script = engine::Script::Load(options_.script, error);
        if (!script) return false;
        script_.emplace(std::move(*script));
    }

    engine_ = std::make_unique<engine::Engine>();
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

    if (!SetUpGame(*engine_, options_, error)) return false;
    engine_->world().LoadScene(0);
    return true;
}

bool GameSession::ShouldStop() {
    if (engine_->quitting()) return true;
    double now = engine::Time::unscaledTime();
    if (options_.seconds && now + 1e-9 >= *options_.seconds) return true;
    if (script_ && script_->finished() && !options_.seconds && !options_.level) return true;
    if (options_.level && engine::Automation::Result().outcome != "none") return true;
    return false;
}

bool GameSession::Frame(float unscaledDelta) {
    if (script_ && !script_->ApplyDue(engine::Time::unscaledTime(), error_)) return false;
    engine_->Frame(unscaledDelta);
    return !ShouldStop();
}

std::string GameSession::Finish() {
    if (finished_ || !engine_) return {};
    finished_ = true;
    if (!engine_->quitting()) {
        engine_->QueueQuit();
        engine_->Frame(0.0f); // delivers the quit notification (the profile is saved there)
    }
    if (!options_.dumpState.empty()) {
        nlohmann::json state = nlohmann::json::object();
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

int RunHeadless(const PlayOptions& options) {
    GameSession session(options);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    const float step = engine::HeadlessDriver::kDefaultStep;
    while (session.Frame(step)) {
    }
    bool failed = !session.error().empty();
    if (failed) std::fprintf(stderr, "precinct: %s\n", session.error().c_str());
    std::string result = session.Finish();
    std::printf("%s\n", result.c_str());
    return failed ? 2 : 0;
}

} // namespace app
