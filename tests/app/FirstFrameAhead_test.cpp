// The loading scene paints the first frame's pictures ahead: a picture that frame draws and the list
// leaves out would be painted in that frame again, so the list must cover what it draws.
#include "app/FirstFrameAhead.h"

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

// One way a profile can look at the first start; the menu is tested for both, since each may draw
// different pictures.
struct FirstStart {
    const char* name;
    bool tutorialDone;
};

class FirstFrameAheadPictures : public ::testing::TestWithParam<FirstStart> {};

TEST_P(FirstFrameAheadPictures, PaintsEveryPictureTheMenusFirstFrameDraws) {
    QuietLog quiet;
    TempFolder folder("first-frame-ahead");
    // Written before the session is built on the same folder, so the start already finds the
    // value; the fresh profile has no store prepared at all.
    if (GetParam().tutorialDone) engine::PreferenceStore::Open((folder / "prefs.db").string())->SetInt("c_t", 1);
    app::PlayOptions options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = folder.string();
    app::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    engine::World& world = session.engine().world();
    // Stops right after the frame in which scene 1 becomes active, so the draw list below belongs
    // to the menu's first frame. 600 frames bound the wait, and the ASSERT catches a start that
    // never gets there.
    for (int i = 0; i < 600 && world.activeScene() != 1; ++i) session.Frame(engine::HeadlessDriver::kDefaultStep);
    ASSERT_EQ(world.activeScene(), 1);

    engine::UiDrawList list;
    engine::UISystem::Require().BuildDrawList(list);
    // A set, so a picture drawn by several quads is reported once if it is missing.
    std::set<std::string> drawn;
    for (const engine::UiDrawItem& item : list.items)
        if (const auto* quad = std::get_if<engine::UiQuad>(&item); quad && !quad->sprite.empty()) drawn.insert(quad->sprite);
    // With nothing drawn the loop below would pass without checking anything.
    EXPECT_FALSE(drawn.empty());
    // Checked in one direction only: the list may hold pictures this frame does not draw.
    const auto& ahead = app::FirstFrameAhead::FirstFrameSprites();
    for (const std::string& sprite : drawn)
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), sprite), ahead.end()) << sprite << " is drawn but not painted ahead";
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstFrameAheadPictures,
                         ::testing::Values(FirstStart{"FreshProfile", false}, FirstStart{"TutorialDone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
