// The real game in a window: the arsenal opened from the menu, and the frame read back where the
// shop's preview camera shows its officer. Needs a display (CTest gives it a virtual X server).
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/UITemplates.h"
#include "engine/automation/Automation.h"
#include "engine/camera/Camera.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerShopView.h"
#include "player/WeaponPreview.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

// Runs a whole game session with a real window and renderer, in a data folder of its own named
// after the process, so parallel runs do not share preferences or pictures.
class WindowedArsenal : public ::testing::Test {
protected:
    // Order matters: the preferences are written before the session starts and reads them, and the
    // window is open before the renderer is added.
    void SetUp() override {
        // A skip leaves here at once, but TearDown still runs, which is why it tests for a missing
        // session and an empty folder path.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        dir = fs::temp_directory_path() / ("precinct-arsenal-picture-" + std::to_string(::getpid()));
        // Process numbers are reused, so a folder kept by an earlier failed run could otherwise
        // bring in old preferences.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A player who has done the tutorial, on a first start: the menu is up after 3.4 s.
        engine::PreferenceStore::Open((dir / "prefs.db").string())->SetInt("c_t", 1);
        engine::WindowSettings settings;
        settings.vsync = false;
        std::string error;
        window = engine::Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        options.seed = 3;
        options.dataDir = dir.string();
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->Start(error)) << error;
        renderer = session->engine().AddSystem<engine::Renderer>();
        ASSERT_TRUE(renderer->ready()) << renderer->error();
    }
    // The session, and the renderer it holds, goes before the window it was drawing to.
    void TearDown() override {
        if (session) session->Finish();
        session.reset();
        window.reset();
        engine::Application::Reset();
        if (!dir.empty() && !HasFailure()) fs::remove_all(dir); // a failed run keeps its picture
    }

    // The argument is a point on the unscaled clock, not a duration: RunUntil(5.5) after
    // RunUntil(4.0) plays 1.5 s more. It also stops early if the session reports that it has no
    // further frame.
    void RunUntil(double seconds) {
        while (engine::Time::unscaledTime() < seconds && session->Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
    }
    // Only queues the press and release; nothing reacts until the next RunUntil plays frames. A
    // failed assertion in here leaves this helper, not the test that called it.
    void Click(const char* name) {
        const auto at = engine::Automation::LocateElement(name);
        ASSERT_TRUE(at) << name;
        engine::Input::QueuePointer({2, *at, engine::PointerPhase::Down});
        engine::Input::QueuePointer({2, *at, engine::PointerPhase::Up});
    }
    // The colour at a screen point of the frame drawn last; the frame is kept as a picture.
    glm::ivec3 Pixel(glm::vec2 screen) {
        int w = 0, h = 0;
        const auto rgba = renderer->ReadPixels(w, h);
        std::string error;
        engine::ImageFile::WritePng((dir / "arsenal.png").string(), w, h, rgba, error);
        // Clamping keeps a point on or past the edge inside the buffer.
        const int x = std::clamp(int(screen.x), 0, w - 1), y = std::clamp(int(screen.y), 0, h - 1);
        // Screen y counts up from the bottom while the buffer starts with the top row, hence the
        // flip. In a picture 4 wide and 3 high, point (1, 0) is in row 2, so its four bytes start
        // at (2 * 4 + 1) * 4 = 36.
        const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    fs::path dir;
    std::unique_ptr<engine::Window> window;
    app::PlayOptions options;
    std::unique_ptr<app::GameSession> session;
    engine::Renderer* renderer = nullptr;
};

// Checks the geometry first and the colours after it, so a wrong pixel can be told apart from a
// camera drawing in the wrong place.
TEST_F(WindowedArsenal, TheClearPartOfTheArsenalShowsThePreviewOfficerAndTheRoomAgainOnceItCloses) {
    QuietLog quiet;
    RunUntil(4.0);
    Click("ArsenalBtn");
    RunUntil(5.5);
    auto* shop = engine::FindObjectOfType<PlayerShopView>();
    ASSERT_TRUE(shop && shop->camera);
    ASSERT_TRUE(shop->camera->activeInHierarchy()) << "opening the arsenal shows the preview camera";
    engine::Camera* lens = shop->camera->GetComponent<engine::Camera>();
    ASSERT_TRUE(lens);
    engine::RectTransform* area = engine::UISystem::FindElement(app::kShopPreviewArea);
    ASSERT_TRUE(area);
    const engine::UiRect clear = area->worldRect();
    const glm::vec4 drawn = lens->pixelRect();
    // The camera's rectangle holds x, y, width and height in that order; one pixel of slack allows
    // for rounding to whole pixels.
    EXPECT_NEAR(drawn.x, clear.min.x, 1.0f);
    EXPECT_NEAR(drawn.y, clear.min.y, 1.0f);
    EXPECT_NEAR(drawn.z, clear.size.x, 1.0f);
    EXPECT_NEAR(drawn.w, clear.size.y, 1.0f);
    EXPECT_LT(drawn.x + drawn.z, window->drawableWidth() * 0.5f) << "the preview keeps to the left of the screen";

    const WeaponPreview* shown = shop->playerViews[static_cast<size_t>(shop->currentWeapon)];
    ASSERT_TRUE(shown && shown->gameObject()->activeInHierarchy());
    const engine::Transform* spine = shown->transform().FindDeep("Spine");
    ASSERT_TRUE(spine);
    // A point a little above the spine joint, in the joint's own space, so it follows the
    // officer's pose and turn.
    const glm::vec3 chest = lens->WorldToScreenPoint(spine->TransformPoint({0, 0.25f, 0}));
    ASSERT_TRUE(clear.Contains(glm::vec2(chest))) << "the officer stands inside the clear part";
    const glm::ivec3 uniform = Pixel(glm::vec2(chest));
    // Compares channels instead of one exact colour, so shading may vary: (40, 60, 120) would pass
    // with a difference of 80.
    EXPECT_GT(uniform.b - uniform.r, 60) << "the blue uniform, at " << uniform.r << "," << uniform.g << "," << uniform.b;
    // Four pixels in from the left and four down from the top of the clear part, away from the
    // officer; kept for comparison with the same spot after closing.
    const glm::ivec3 corner = Pixel(clear.min + glm::vec2(4, clear.size.y - 4));

    Click("BackBtnShop");
    RunUntil(7.0);
    EXPECT_FALSE(shop->camera->activeInHierarchy()) << "closing the arsenal hides the preview camera";
    // Uses the rectangle copied while the shop was open, so both samples come from the same place.
    // A difference in one channel is enough.
    EXPECT_NE(Pixel(clear.min + glm::vec2(4, clear.size.y - 4)), corner) << "the room shows there again";
}

} // namespace
