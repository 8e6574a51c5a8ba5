// The interface root in a whole headless game: the result panels of one battle.
#include "ui/UIMainManager.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerBase.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

bool Shown(const char* panel) {
    const std::vector<std::string> panels = engine::UISystem::VisiblePanelNames();
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

TEST(UIMainManagerTest, AnOfficerWhoFallsAfterTheWinBringsNoLosePanel) {
    QuietLog quiet;
    const TempFolder dir("uimain");
    app::PlayOptions options;
    options.headless = true;
    options.level = 1;
    options.bot = "strong";
    options.seconds = 120.0;
    options.seed = 5;
    options.dataDir = dir.string();
    {
        app::GameSession session(options);
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        // Played until the win panel is up (the --level run would end there).
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        GameController* battle = GameController::Instance();
        ASSERT_TRUE(battle && battle->IsBattleWon());
        ASSERT_TRUE(Shown("WinPanel"));
        // Whatever brings him down now, the battle stays won.
        PlayerBase* officer = battle->playerController();
        officer->TakeDamage(officer->Hp);
        ASSERT_TRUE(officer->CheckPlayerIsDie());
        for (int i = 0; i < 60 * 4; ++i) session.Frame(engine::HeadlessDriver::kDefaultStep);
        EXPECT_TRUE(Shown("WinPanel"));
        EXPECT_FALSE(Shown("LosePanel"));
        session.Finish();
    }
    engine::Application::Reset();
}

} // namespace
