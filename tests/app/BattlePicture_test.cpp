// The real game in a window: level 1 played with no input until zombies walk at the officer, then
// the frame is read back where the main camera projects the officer and a zombie. Needs a display
// (CTest gives it a virtual X server).
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/camera/Camera.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "enemies/EnemyBase.h"
#include "player/PlayerBase.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

glm::ivec3 Pixel(const std::vector<std::uint8_t>& rgba, int w, int h, glm::vec3 screen) {
    const int x = std::clamp(int(screen.x), 0, w - 1), y = std::clamp(int(screen.y), 0, h - 1);
    const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// A point of the chest of a character's model, in world space.
glm::vec3 Chest(engine::GameObject* body) {
    engine::Transform* spine = body->transform().FindDeep("Spine");
    return spine ? spine->TransformPoint({0, 0.25f, 0}) : body->transform().position() + glm::vec3(0, 5, 0);
}

TEST(WindowedBattle, TheFrameShowsTheOfficerAndAZombieWhereTheCameraProjectsThem) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    QuietLog quiet;
    const fs::path dir = fs::temp_directory_path() / ("precinct-battle-picture-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    auto window = engine::Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    {
        app::PlayOptions options;
        options.level = 1;
        options.seed = 7;
        options.dataDir = dir.string();
        app::GameSession session(options);
        ASSERT_TRUE(session.Start(error)) << error;
        engine::Renderer* renderer = session.engine().AddSystem<engine::Renderer>();
        ASSERT_TRUE(renderer->ready()) << renderer->error();

        engine::GameObject* officer = nullptr;
        engine::GameObject* zombie = nullptr;
        auto find = [&] {
            officer = zombie = nullptr;
            for (PlayerBase* p : engine::FindObjectsOfType<PlayerBase>())
                if (p->transform().position().z > 60) officer = p->gameObject(); // the battle officer, not the display one
            for (EnemyBase* e : engine::FindObjectsOfType<EnemyBase>())
                if (!zombie && e->transform().position().z < 110 && e->transform().position().z > 85) zombie = e->gameObject();
        };
        // Zombies spawn 25 to 40 units ahead and walk in; wait until one is well inside the strip.
        while (engine::Time::unscaledTime() < 30.0 && session.Frame(engine::HeadlessDriver::kDefaultStep)) {
            if (engine::Time::frameCount() % 30 == 0) find();
            if (officer && zombie) break;
        }
        ASSERT_TRUE(officer) << "no battle officer";
        ASSERT_TRUE(zombie) << "no zombie came within reach in 30 s";
        session.Frame(engine::HeadlessDriver::kDefaultStep); // draw with both where they were found

        int w = 0, h = 0;
        const auto rgba = renderer->ReadPixels(w, h);
        std::string writeError;
        engine::ImageFile::WritePng((dir / "battle.png").string(), w, h, rgba, writeError);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        const glm::vec3 officerOnScreen = camera->WorldToScreenPoint(Chest(officer));
        const glm::vec3 zombieOnScreen = camera->WorldToScreenPoint(Chest(zombie));
        ASSERT_GT(officerOnScreen.z, 0);
        ASSERT_GT(zombieOnScreen.z, 0);
        std::fprintf(stderr, "officer at %.0f,%.0f zombie at %.0f,%.0f of %dx%d\n", officerOnScreen.x, officerOnScreen.y,
                     zombieOnScreen.x, zombieOnScreen.y, w, h);
        const glm::ivec3 blue = Pixel(rgba, w, h, officerOnScreen);
        const glm::ivec3 rotten = Pixel(rgba, w, h, zombieOnScreen);
        // The uniform is blue; the zombies' clothes are brown, red or green skin, never that blue.
        EXPECT_GT(blue.b - blue.r, 25) << "officer pixel " << blue.r << "," << blue.g << "," << blue.b;
        EXPECT_LT(rotten.b - rotten.r, blue.b - blue.r - 25) << "zombie pixel " << rotten.r << "," << rotten.g << "," << rotten.b;
        session.Finish();
    }
    engine::Application::Reset();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // a failed run keeps its picture
}

} // namespace
