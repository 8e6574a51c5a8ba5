/*
 * Checks how the window turns SDL events into engine input, pause, quit and resize. The fixture
 * opens a real 400 by 300 window; a test pushes hand-made events into SDL's queue and calls Frame,
 * which pumps them into the engine and steps it once. The effects are then read from the window,
 * the engine and the static Input, Application, Screen and Time. Without a display the windowed
 * tests are skipped, while the key-name table needs none.
 */
#include "engine/platform/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

TEST(WindowKeys, SdlKeysMapToTheEngineNamesAndUnknownKeysToNothing) {
    // Print Screen and the keypad 5 have no engine name and must give an empty string.
    const std::pair<int, const char*> cases[] = {
        {SDLK_a, "A"}, {SDLK_z, "Z"}, {SDLK_0, "0"}, {SDLK_9, "9"}, {SDLK_F1, "F1"}, {SDLK_F12, "F12"},
        {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_RETURN, "Return"}, {SDLK_TAB, "Tab"},
        {SDLK_LEFT, "Left"}, {SDLK_RIGHT, "Right"}, {SDLK_UP, "Up"}, {SDLK_DOWN, "Down"},
        {SDLK_LSHIFT, "LeftShift"}, {SDLK_PRINTSCREEN, ""}, {SDLK_KP_5, ""},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(engine::Window::KeyName(key), name) << key;
}

// Events pushed into SDL's queue arrive as a real window's would. Needs a display (xvfb-run).
class WindowedEventsTest : public EngineTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        engine::WindowSettings s;
        s.width = 400;
        s.height = 300;
        std::string error;
        window = engine::Window::Open(s, error);
        ASSERT_TRUE(window) << error;
        // Pumping first moves events still waiting in the video driver into SDL's queue, so the
        // flush removes them too. A leftover focus or resize event would otherwise mix with the
        // pushed ones.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // what the window manager said on opening
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Events are pumped before the step, so a pushed event takes effect in the same frame.
    void Frame() {
        window->PumpEvents(engine);
        driver.Step();
    }
    std::unique_ptr<engine::Window> window;
};

// The window's own buffer is single-sampled: samples, where they pay, belong to the scene's target.
TEST_F(WindowedEventsTest, TheWindowsBufferIsSingleSampledAndShown) {
    // Starts at -1 so that a query that writes nothing cannot pass for 0 samples.
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 0);
    SDL_Window* current = SDL_GL_GetCurrentWindow();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(current) & SDL_WINDOW_SHOWN);
}

TEST_F(WindowedEventsTest, MouseIsFingerZeroInPixelsFromTheBottomLeft) {
    std::vector<engine::PointerEvent> seen;
    engine::Input::AddPointerListener([&](const engine::PointerEvent& e) { seen.push_back(e); });
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50; // SDL counts from the top
    Push(down);
    // The release is a copy of the press, so it has the same button and position.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    // Window coordinates are scaled to drawable pixels, which can be more numerous on a
    // high-density display. At scale 1 the drawable is 300 high and the click at (100, 50) arrives
    // as (100, 250).
    const float scale = float(window->drawableHeight()) / 300.0f;
    EXPECT_EQ(seen[0].finger, 0);
    EXPECT_EQ(seen[0].phase, engine::PointerPhase::Down);
    EXPECT_FLOAT_EQ(seen[0].position.x, 100 * scale);
    EXPECT_FLOAT_EQ(seen[0].position.y, float(window->drawableHeight()) - 50 * scale);
    EXPECT_EQ(seen[1].phase, engine::PointerPhase::Up);
}

TEST_F(WindowedEventsTest, FocusLossPausesOnceFocusBackResumesAndCloseQuits) {
    struct Listener : engine::Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    };
    Frame();
    // Eleven frames follow while paused and must leave this value alone. The first frame after
    // focus returns adds a single step of 1/60 second, not the time spent away.
    const double before = engine::Time::unscaledTime();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same pause: heard once
    Frame();
    EXPECT_TRUE(engine::Application::isPaused());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine::Time::unscaledTime(), before) << "the game's clock stands while the window is away";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_NEAR(engine::Time::unscaledTime(), before + 1.0 / 60.0, 1e-6);
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine.quitting());
}

TEST_F(WindowedEventsTest, KeysArriveByNameAndRepeatsAreDropped) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    Push(key);
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown("R"));
    // SDL sets repeat on the key presses it sends while a key is held. No release was pushed, so
    // GetKey stays true while GetKeyDown falls back to false in the new frame.
    key.key.repeat = 1;
    Push(key);
    Frame();
    EXPECT_FALSE(engine::Input::GetKeyDown("R")); // held, not pressed again
    EXPECT_TRUE(engine::Input::GetKey("R"));
}

TEST_F(WindowedEventsTest, F11TogglesFullscreenAndTheScreenTakesTheNewSize) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    Push(key);
    Frame();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(engine::Screen::width(), window->drawableWidth());
    EXPECT_GT(window->drawableWidth(), 400); // the whole (virtual) display
    // The release comes before the second press, so that press is a new one and toggles back.
    key.type = SDL_KEYUP;
    Push(key);
    key.type = SDL_KEYDOWN;
    Push(key);
    Frame();
    EXPECT_FALSE(window->fullscreen());
    // A resize can arrive after the frame that left fullscreen, so one more frame is needed before
    // Screen and the window are compared.
    SDL_PumpEvents(); // the window manager's resize back
    Frame();
    EXPECT_EQ(engine::Screen::width(), window->drawableWidth());
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 400) << "back to the window's own size";
    EXPECT_EQ(h, 300);
}

} // namespace
