/*
 * Checks that the navigation mesh prepared during loading is the one the first battle uses. For
 * one level of each map a headless session runs until it is in battle, then the prebuild requests
 * and the graph's own build count are read. Each round ends with Finish and an application reset,
 * so the next level starts anew.
 */
#include "app/MapMeshPrebuilder.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "battle/MapController.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/navigation/NavMeshPrebuilds.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Application.h"
#include "support/LiveSession.h"

namespace fs = std::filesystem;

namespace {

class MapMeshPrebuilderTest : public ::testing::Test {
protected:
    MapMeshPrebuilderTest() {
        dir = fs::temp_directory_path() / ("precinct-prebuild-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    // Repeats the loop's reset for a test that a failed ASSERT ended early.
    ~MapMeshPrebuilderTest() override {
        engine::Application::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// One level on each map: the geometry read from the loading scene's copy must equal what the
// battle's pooled map gives, or the battle builds the mesh again in its first frame.
TEST_F(MapMeshPrebuilderTest, TheFirstBattleOfEachMapFindsItsMeshBuiltWhileLoading) {
    for (const int level : {1, 6, 11}) {
        // Drops the previous level's data, so each level is a first launch.
        fs::remove_all(dir);
        app::PlayOptions options;
        options.headless = true;
        options.level = level;
        options.dataDir = (dir / "data").string();
        LiveSession live(options);
        ASSERT_TRUE(live.RunUntil(LiveSession::InBattle, 10)) << "level " << level;
        const engine::NavMeshPrebuilds* prebuilds = engine::NavMeshPrebuilds::Find();
        ASSERT_NE(prebuilds, nullptr) << "level " << level;
        EXPECT_EQ(prebuilds->requests(), 1) << "only the first battle's map, level " << level;
        const engine::NavMeshGraph* graph = GameController::Instance()->mapController()->PathGraph();
        EXPECT_EQ(graph->meshBuilds(), 0) << "the set-up frame built the mesh, level " << level;
        // Shows that the zero above means a ready mesh, not a missing one.
        EXPECT_TRUE(engine::NavigationWorld::Current().hasMesh()) << "level " << level;
        live.session.Finish();
        engine::Application::Reset();
    }
}

} // namespace
