#pragma once
// Runs of the real program as `precinct play --headless` makes them: the shipped content, a data
// folder of the test's own that every run of one test shares (as the launches of one install do,
// until ForgetTheInstall), a script written for the run, and the state dump, the run's result and
// its result line read back.
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/automation/Automation.h"
#include "engine/core/HeadlessDriver.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

// The taps of a first run, from the tutorial's opening to the arsenal with the Uzi equipped; each
// lands in the hole the tutorial leaves. "8.0 click startBtnShop" then starts the first battle.
inline const std::string kFirstRunToArsenal = "4.6 click BtnTap\n"
                                              "5.0 click BattleBtnRect\n"
                                              "5.6 click ButtonStardard\n"
                                              "6.2 click NextBtnSelectMode\n"
                                              "6.8 click SmgBtn\n"
                                              "7.4 click GunSlotBtn\n";

class HeadlessRun : public ::testing::Test {
protected:
    struct Outcome {
        nlohmann::json state;     // the state dump at the end of the run
        engine::RunResult result; // what the result line reports
        std::string line;         // the result line
        std::string error;        // a script error, or why the run could not start
    };

    // A run of `seconds` (a bound when a --level battle ends it sooner) with the fixture's seed.
    app::PlayOptions Options(double seconds, std::optional<int> level = std::nullopt) const {
        app::PlayOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.level = level;
        options.seed = seed;
        options.adsFill = adsFill;
        options.dataDir = (folder / "data").string();
        options.dumpState = (folder / "state.json").string();
        return options;
    }

    Outcome Play(app::PlayOptions options, const std::string& script = "") {
        if (!script.empty()) {
            options.script = (folder / "script.txt").string();
            std::ofstream(options.script) << script;
        }
        Outcome outcome;
        app::GameSession session(options);
        if (!session.Start(outcome.error)) {
            ADD_FAILURE() << outcome.error;
            return outcome;
        }
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        outcome.error = session.error();
        EXPECT_EQ(outcome.error, "");
        outcome.result = engine::Automation::Result();
        outcome.line = session.Finish();
        outcome.state = nlohmann::json::parse(std::ifstream(options.dumpState));
        return outcome;
    }
    Outcome Play(double seconds, const std::string& script = "") { return Play(Options(seconds), script); }

    // The next run is a first start again: no profile, no earlier launches.
    void ForgetTheInstall() { std::filesystem::remove_all(folder / "data"); }

    // Whether the state dump lists the panel among those on screen.
    static bool Shows(const nlohmann::json& state, const std::string& panel) {
        const auto& panels = state["visiblePanels"];
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }

    std::uint32_t seed = 7;
    std::optional<double> adsFill; // the content's setting unless a fixture sets it
    QuietLog quiet;
    TempFolder folder{"run"};
};
