#pragma once
// A headless session played frame by frame, for tests that act at moments they pick rather than from
// a script: `RunUntil` runs frames until `done` holds (false after `seconds` of unscaled time).
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "core/SceneViewManager.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

struct LiveSession {
    explicit LiveSession(app::PlayOptions o) : session(std::move(o)) {
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTime() >= end) return false;
            session.Frame(engine::HeadlessDriver::kDefaultStep);
        }
        return true;
    }
    void Run(double seconds) { RunUntil([] { return false; }, seconds); }

    // Whether the animated panel is on screen now.
    static bool Visible(const std::string& panel) {
        const std::vector<std::string> panels = engine::UISystem::VisiblePanelNames();
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    static bool InBattle() {
        SceneViewManager* views = SceneViewManager::Instance();
        return views && views->sceneView == SceneViewType::GamePlay;
    }

    app::GameSession session;
};
