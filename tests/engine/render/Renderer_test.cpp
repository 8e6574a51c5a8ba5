// Draws real frames through OpenGL. Needs a display: CTest runs these under a virtual X server
// (xvfb-run); without one they are skipped.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::GameObject;

class WindowedRenderTest : public EngineTest {
protected:
    // One window for the suite: its GL context must outlive every test's engine and renderer.
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        engine::WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        settings.vsync = false;
        window = engine::Window::Open(settings, openError).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_TRUE(window) << openError;
        renderer = engine.AddSystem<engine::Renderer>();
        ASSERT_TRUE(renderer->ready()) << renderer->error();
        engine::RenderSettings::Reset();
        engine::RenderSettings::Current().clearColor = {0, 0, 1};
        engine::RenderSettings::Current().fog = false;
        // Looking down +z at the origin from 10 units away.
        engine::Renderer::SetViewSource([](float aspect) {
            return engine::RenderView::LookAt({0, 0, -10}, {0, 0, 0}, 40.0f, aspect);
        });
    }
    void TearDown() override {
        engine::Renderer::SetViewSource({});
        engine::RenderSettings::Reset();
    }

    glm::ivec3 PixelAt(int x, int yFromBottom) {
        int w = 0, h = 0;
        const auto pixels = renderer->ReadPixels(w, h);
        const size_t i = (size_t(h - 1 - yFromBottom) * size_t(w) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    glm::ivec3 Project(const glm::vec3& world) {
        const auto view = engine::Renderer::ViewFor(float(window->drawableWidth()) / float(window->drawableHeight()));
        const glm::vec3 p = view->WorldToScreenPoint(world, window->drawableWidth(), window->drawableHeight());
        return PixelAt(int(p.x), int(p.y));
    }

    static inline engine::Window* window = nullptr;
    static inline std::string openError;
    engine::Renderer* renderer = nullptr;
};

TEST_F(WindowedRenderTest, LitMeshCoversItsProjectionAndTheRestIsBackground) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})),
                                            glm::vec4(1, 0, 0, 1));
    box->transform().SetPosition({2, 0, 0});
    driver.Step();

    const glm::ivec3 onBox = Project({2, 0, -1});
    EXPECT_GT(onBox.r, 60);
    EXPECT_LT(onBox.b, 40);
    const glm::ivec3 beside = Project({-3, 0, 0});
    EXPECT_EQ(beside, glm::ivec3(0, 0, 255));
}

TEST_F(WindowedRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})));
    hidden->SetActive(false);
    GameObject* disabled = GameObject::Create("Disabled");
    disabled->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})))
        ->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(Project({0, 0, 0}), glm::ivec3(0, 0, 255));
    EXPECT_EQ(renderer->stats().meshes, 0);
}

TEST_F(WindowedRenderTest, FogTurnsFarMeshesToTheFogColour) {
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.fog = true;
    s.fogColor = {0, 1, 0};
    s.fogStart = 1;
    s.fogEnd = 5; // everything past 5 units is pure fog
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})),
                                            glm::vec4(1, 0, 0, 1));
    driver.Step();
    EXPECT_EQ(Project({0, 0, -1}), glm::ivec3(0, 255, 0));
}

TEST_F(WindowedRenderTest, LaserLineIsDrawnBetweenItsPoints) {
    GameObject* laser = GameObject::Create("Laser");
    auto* line = laser->AddComponent<engine::LineRenderer>();
    line->SetPosition(0, {-3, 0, 0});
    line->SetPosition(1, {3, 0, 0});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = {1, 0, 0, 1};
    driver.Step();
    EXPECT_EQ(Project({0, 0, 0}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Project({0, 1, 0}), glm::ivec3(0, 0, 255)); // a line has no height beyond its width
}

TEST_F(WindowedRenderTest, PaintingGoesOverTheSceneAndIsForgottenAfterTheFrame) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({20, 20, 2})));
    struct Hud : engine::Component {
        bool paint = true;
        void LateUpdate() override {
            if (paint) engine::Painter2D::Rect({0, 0}, {50, 40}, {1, 1, 0, 1});
        }
    };
    Hud* hud = GameObject::Create("Hud")->AddComponent<Hud>();
    driver.Step();
    EXPECT_EQ(PixelAt(10, 10), glm::ivec3(255, 255, 0));
    hud->paint = false;
    driver.Step();
    EXPECT_NE(PixelAt(10, 10), glm::ivec3(255, 255, 0));
}

} // namespace
