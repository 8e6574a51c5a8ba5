// Draws real frames through OpenGL. Needs a display: CTest runs these under a virtual X server
// (scripts/with-xvfb.sh); without one they are skipped.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "support/WindowedTest.h"
#include "engine/platform/Window.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;

class WindowedRenderTest : public WindowedTest<320, 180> {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (!Ready()) return;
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
        engine::RenderQuality::Reset();
    }

    static bool Red(const glm::ivec3& c) { return c.r > 60 && c.g < 40 && c.b < 40; }

    glm::ivec3 Project(const glm::vec3& world) {
        const auto view = engine::Renderer::ViewFor(float(window->drawableWidth()) / float(window->drawableHeight()));
        const glm::vec3 p = view->WorldToScreenPoint(world, window->drawableWidth(), window->drawableHeight());
        return PixelAt(int(p.x), int(p.y));
    }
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

TEST_F(WindowedRenderTest, AnInsetDrawsOnlyItsLayersInsideItsViewportOverItsBackground) {
    constexpr int kShop = 14;
    auto box = [](const char* name, glm::vec3 at, glm::vec4 colour, int layer) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})), colour);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
    };
    box("Scene", {0, 0, 0}, {1, 0, 0, 1}, 0);
    box("Kept out of the main view", {-3, 0, 0}, {0, 1, 0, 1}, kShop); // right of the picture, clear of the inset
    box("Preview", {100, 0, 0}, {0, 1, 0, 1}, kShop);
    box("Kept out of the inset", {100, 2.4f, 0}, {1, 0, 0, 1}, 0);
    engine::Renderer::SetViewSource([](float aspect) {
        auto v = engine::RenderView::LookAt({0, 0, -10}, {0, 0, 0}, 40.0f, aspect);
        v.cullingMask = ~(1u << kShop);
        return v;
    });
    const int w = window->drawableWidth(), h = window->drawableHeight();
    const glm::ivec4 area(0, 0, w / 4, h);
    const auto inset = engine::RenderView::LookAt({100, 0, -10}, {100, 0, 0}, 40.0f, float(area.z) / float(area.w));
    engine::Renderer::SetInsetSource([&](int, int) {
        engine::RenderView v = inset;
        v.viewport = area;
        v.cullingMask = 1u << kShop;
        v.clearColor = glm::vec3(0, 0, 0);
        return std::vector<engine::RenderView>{v};
    });
    driver.Step();
    engine::Renderer::SetInsetSource({});

    EXPECT_TRUE(Red(Project({0, 0, -1}))) << "the main view outside the inset";
    EXPECT_EQ(Project({-3, 0, -1}), glm::ivec3(0, 0, 255)) << "the main view leaves the inset's layer out";
    auto inInset = [&](glm::vec3 world) {
        const glm::vec3 p = inset.WorldToScreenPoint(world, area.z, area.w);
        return PixelAt(area.x + int(p.x), area.y + int(p.y));
    };
    const glm::ivec3 preview = inInset({100, 0, -1});
    EXPECT_GT(preview.g, 60);
    EXPECT_LT(preview.r, 40) << "the inset shows its layer";
    EXPECT_EQ(inInset({100, 2.4f, -1}), glm::ivec3(0, 0, 0)) << "and only its layer, over its own background";
    EXPECT_EQ(PixelAt(area.z + 4, 4), glm::ivec3(0, 0, 255)) << "its background stays inside its viewport";
}

TEST_F(WindowedRenderTest, ALightKeptForOneLayerLightsThatLayerAndOutlastsAPlacesSun) {
    constexpr int kShop = 14;
    for (auto [name, x, layer] : {std::tuple{"Scene", -1.5f, 0}, std::tuple{"Preview", 1.5f, kShop}}) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})));
        o->transform().SetPosition({x, 0, 0});
        o->SetLayer(layer);
    }
    GameObject* kept = GameObject::Create("Preview light");
    auto* red = kept->AddComponent<engine::DirectionalLight>();
    red->cullingMask = 1u << kShop;
    red->color = {1, 0, 0};
    red->skyAmbient = red->groundAmbient = glm::vec3(0);
    kept->transform().SetForward({0, 0, 1}); // straight at the faces the camera sees
    // A place brought in afterwards makes its sun the scene's, and must not put the preview's out.
    GameObject* place = GameObject::Create("Place");
    auto* look = place->AddComponent<engine::SceneLighting>();
    look->settings.clearColor = {0, 0, 1};
    look->settings.fog = false;
    look->sunDirection = {0, 0, 1};
    look->Apply();
    driver.Step();

    EXPECT_TRUE(red->enabled());
    const glm::ivec3 scene = Project({-1.5f, 0, -1}), preview = Project({1.5f, 0, -1});
    EXPECT_GT(scene.g, 120) << "the scene's box takes the place's white sun";
    EXPECT_GT(preview.r, 120);
    EXPECT_LT(preview.g, 30) << "the preview's box takes only its own red light";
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

// The scene is drawn at the render scale's share of the window and stretched over all of it: the
// box still covers its projection and the background the rest.
TEST_F(WindowedRenderTest, ARenderScaleDrawsTheSceneSmallerAndFillsTheWindow) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})),
                                            glm::vec4(1, 0, 0, 1));
    for (float scale : {1.0f, 0.6f}) {
        engine::RenderQuality::Current().renderScale = scale;
        driver.Step();
        EXPECT_EQ(renderer->stats().sceneWidth, int(320 * scale)) << scale;
        EXPECT_EQ(renderer->stats().sceneHeight, int(180 * scale)) << scale;
        EXPECT_TRUE(Red(Project({0, 0, -1}))) << scale;
        EXPECT_EQ(PixelAt(5, 5), glm::ivec3(0, 0, 255)) << scale;
        EXPECT_EQ(PixelAt(314, 174), glm::ivec3(0, 0, 255)) << scale;
    }
}

// The scene's samples are resolved into the window, at a whole render scale and stretched from a
// smaller one: a tilted box keeps its place, and with samples its edges blend into the background
// (an unlit red box over blue: a single-sampled edge has no pixel of both).
TEST_F(WindowedRenderTest, AMultisampledSceneIsResolvedIntoTheWindowWithBlendedEdges) {
    GameObject* box = GameObject::Create("Box");
    auto* mesh = box->AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Share(engine::MeshFactory::Box({3, 3, 3})), glm::vec4(1, 0, 0, 1));
    mesh->unlit = true;
    box->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    auto blendedPixels = [&] {
        int w = 0, h = 0, n = 0;
        const auto px = renderer->ReadPixels(w, h);
        for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 30 && px[i + 2] > 30;
        return n;
    };
    for (const int samples : {0, 4})
        for (const float scale : {1.0f, 0.6f}) {
            renderer->SetSamples(samples);
            engine::RenderQuality::Current().renderScale = scale;
            driver.Step();
            const std::string what = std::to_string(samples) + " samples, scale " + std::to_string(scale);
            EXPECT_EQ(renderer->stats().sceneSamples, samples) << what;
            EXPECT_TRUE(Red(Project({0, 0, -1.5f}))) << what;
            EXPECT_EQ(PixelAt(5, 5), glm::ivec3(0, 0, 255)) << what;
            if (scale == 1.0f) {
                EXPECT_EQ(blendedPixels() > 0, samples > 0) << what;
            }
        }
}

// A resize (the player's, F11's, a replay's), frames shown as the game's loop shows them: the frame
// fills the new size, not only the part of it the window's buffer had when the context was made.
TEST_F(WindowedRenderTest, AResizedWindowIsDrawnWhole) {
    auto resize = [&](int w, int h) {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
        for (int i = 0; i < 3; ++i) {
            window->PumpEvents(engine);
            driver.Step();
            window->SwapBuffers();
        }
    };
    resize(480, 270);
    ASSERT_EQ(engine::Screen::width(), 480);
    EXPECT_EQ(PixelAt(475, 265), glm::ivec3(0, 0, 255));
    resize(320, 180);
    ASSERT_EQ(engine::Screen::width(), 320);
    EXPECT_EQ(PixelAt(315, 175), glm::ivec3(0, 0, 255));
}

// Under xvfb-run the renderer is Mesa's llvmpipe, which draws single-sampled.
TEST_F(WindowedRenderTest, ASoftwareRendererDrawsTheSceneSingleSampled) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(name, nullptr);
    if (!engine::Renderer::IsSoftwareRenderer(name)) GTEST_SKIP() << "a GPU gets samples: " << name;
    EXPECT_EQ(renderer->samples(), 0);
    driver.Step();
    EXPECT_EQ(renderer->stats().sceneSamples, 0);
}

TEST(RendererKind, RenderersThatDrawOnTheCpuAreKnownByTheirNames) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Mesa X11 Software Rasterizer", true},
        {"GDI Generic", true}, {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false}, {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(engine::Renderer::IsSoftwareRenderer(name), software) << name;
}

// Fog brought nearer by the quality setting hides what the full reach still shows, and its colour
// fills the sky.
TEST_F(WindowedRenderTest, AShorterFogReachHidesFartherMeshes) {
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.fog = true;
    s.fogColor = {0, 1, 0};
    s.fogStart = 12;
    s.fogEnd = 14; // the box's near face is 9 units from the eye
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({2, 2, 2})),
                                            glm::vec4(1, 0, 0, 1));
    driver.Step();
    EXPECT_TRUE(Red(Project({0, 0, -1})));
    EXPECT_EQ(PixelAt(5, 5), glm::ivec3(0, 0, 255));
    engine::RenderQuality::Current().fogDistance = 0.5f; // fog from 6 to 7 units
    driver.Step();
    EXPECT_EQ(Project({0, 0, -1}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(PixelAt(5, 5), glm::ivec3(0, 255, 0));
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

// The canvas is 1920x1080 scaled to the window; an element's centre lands at the same fraction of
// the screen.
TEST_F(WindowedRenderTest, InterfaceImagesAndSpritesAreDrawnWhereTheirRectanglesAre) {
    const TempFolder folder("render");
    const std::string recipes = (folder / "windowed_sprites.json").string();
    std::ofstream(recipes) << R"({"sprites": {"green_box": {"size": [8, 8],
        "layers": [{"shape": "rect", "rect": [0, 0, 8, 8], "color": "#00ff00"}]}}})";
    engine::UISystem::Require().painter().SetSpriteFile(recipes);

    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    auto place = [&](const char* name, glm::vec2 center) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, canvas->rectTransform());
        rt->SetLayout({0, 0}, {0, 0}, center, {400, 400});
        return rt->gameObject()->AddComponent<engine::Image>();
    };
    place("Flat", {480, 540})->SetColor({1, 0, 1, 1});
    place("Sprite", {1440, 540})->SetSprite("green_box");
    driver.Step();
    const int w = window->drawableWidth(), h = window->drawableHeight();
    EXPECT_EQ(PixelAt(w / 4, h / 2), glm::ivec3(255, 0, 255));
    EXPECT_EQ(PixelAt(3 * w / 4, h / 2), glm::ivec3(0, 255, 0));
    EXPECT_EQ(PixelAt(w / 2, h / 2), glm::ivec3(0, 0, 255)); // between them: the scene's background
}

TEST_F(WindowedRenderTest, InterfaceTextLeavesInkInsideItsBoxOnly) {
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    engine::RectTransform* rt = engine::RectTransform::Create("Label", canvas->rectTransform());
    rt->SetLayout({0, 0}, {0, 0}, {960, 540}, {1800, 300});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetText("WWWWWWWWWW");
    text->SetFontSize(200);
    text->SetColor({1, 1, 1, 1});
    driver.Step();
    int w = 0, h = 0;
    const auto pixels = renderer->ReadPixels(w, h);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            const bool ink = pixels[i] > 128 && pixels[i + 1] > 128;
            const bool inBox = std::abs(y - h / 2) < h * 150 / 1080;
            if (ink) ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, w * h / 50); // ten wide letters cover a good part of the band
    EXPECT_EQ(outside, 0);
}

} // namespace

namespace {

// A software renderer's first frame first draws each pipeline state once (so its code is compiled
// before the menu's first frame): nothing of it may show, nor any state it set be left behind,
// so the first frame of a still scene is the second's to the pixel, the corner included.
TEST_F(WindowedRenderTest, TheFirstFrameLooksLikeTheNextOnes) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({4, 4, 2})))->color = {1, 0, 0, 1};
    GameObject* glass = GameObject::Create("Glass");
    glass->transform().SetPosition({1, 1, -2});
    glass->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Share(engine::MeshFactory::Box({3, 3, 0.2f})))->color = {0, 1, 0, 0.5f};
    struct Hud : engine::Component {
        void LateUpdate() override { engine::Painter2D::Rect({100, 20}, {160, 60}, {1, 1, 0, 0.5f}); }
    };
    GameObject::Create("Hud")->AddComponent<Hud>();
    int w = 0, h = 0;
    driver.Step();
    const auto first = renderer->ReadPixels(w, h);
    driver.Step();
    const auto second = renderer->ReadPixels(w, h);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_EQ(PixelAt(0, 0), glm::ivec3(0, 0, 255)); // the background, where the warm-up drew
}

} // namespace
