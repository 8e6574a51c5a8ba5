// A recording played back in a window: what a viewer does there (the mouse, the keys, a game
// controller, the focus, its size) must not reach the replayed game, and closing the window still
// ends it.
// Needs a display (CTest gives the Windowed suites a virtual X server).
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "app/WindowedGame.h"
#include "battle/GameController.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/InputController.h"
#include "support/CaseName.h"
#include "support/LiveSession.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

// The recorded screen and the window alike: small, since the replay draws every frame.
constexpr int kWidth = 480, kHeight = 270;
// Frames from the recorded tap on Kick to the officer's being ready again (the kick stops fire and
// walking), and the frames the recording runs on after that tap.
constexpr int kKickOver = 90;
constexpr int kRecordedAfterTap = 240;

void Push(SDL_Event e) { SDL_PushEvent(&e); }

void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
}

void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
}

// A game controller SDL itself reports: a virtual pad, plugged in while the replay runs.
struct VirtualPad {
    VirtualPad() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        if (device >= 0) joystick = SDL_JoystickOpen(device);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
    }
    ~VirtualPad() {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        if (joystick) SDL_JoystickSetVirtualAxis(joystick, axis, value);
    }
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

// A zombie is in the officer's reach: from here on, what a player does shows in the battle's trace.
bool ZombieNear() {
    GameController* battle = LiveSession::InBattle() ? GameController::Instance() : nullptr;
    return battle && battle->GetZombieNear() != nullptr;
}

// What the viewer does, frame by frame from the first zombie in reach.
struct Viewer {
    std::unique_ptr<VirtualPad> pad;
};

struct LiveCase {
    const char* name;
    void (*act)(Viewer& viewer, int frame);
};
[[maybe_unused]] void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

// A finger held on the view, then dragged: the battle would aim and fire.
void HoldTheMouseOnTheView(Viewer&, int frame) {
    if (frame == 0) Mouse(SDL_MOUSEBUTTONDOWN, kWidth * 2 / 3, kHeight / 2);
    if (frame > 0 && frame < 60) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.state = SDL_BUTTON_LMASK;
        move.motion.x = kWidth * 2 / 3 - frame;
        move.motion.y = kHeight / 2;
        Push(move);
    }
    if (frame == 60) Mouse(SDL_MOUSEBUTTONUP, kWidth * 2 / 3 - 60, kHeight / 2);
}

// Once the recorded kick is over: kicks again with F, then walks with D.
void PressKeys(Viewer&, int frame) {
    if (frame == kKickOver) Key(SDLK_f, true);
    if (frame == kKickOver + 2) Key(SDLK_f, false);
    if (frame == kKickOver + 60) Key(SDLK_d, true);
    if (frame == kKickOver + 100) Key(SDLK_d, false);
}

// The window loses the focus for a second: the game would pause and hold its clock.
void LookAway(Viewer&, int frame) {
    if (frame == 0) WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (frame == 60) WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

// The window made bigger just before the recorded tap on Kick, which must land on Kick all the same.
void ResizeTheWindow(Viewer&, int frame) {
    if (frame == 0) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 480);
}

// A pad plugged in, its trigger pulled and its stick pushed once the recorded kick is over.
void PlugAPad(Viewer& viewer, int frame) {
    if (frame == 0) viewer.pad = std::make_unique<VirtualPad>();
    if (frame == kKickOver) {
        viewer.pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        viewer.pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    }
    if (frame == kKickOver + 60) {
        viewer.pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        viewer.pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    }
}

// A windowed run of the suite's recording, driven pass by pass as the window's loop does.
class WindowedReplay : public ::testing::Test {
protected:
    // One recording for the suite: a battle the officer stands in until the zombies reach him, then
    // taps Kick.
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        QuietLog quiet;
        folder = new TempFolder("windowed-replay");
        app::PlayOptions options;
        options.headless = true;
        options.level = 1;
        options.seed = 5;
        options.adsFill = 0.0;
        options.dataDir = (*folder / "data").string();
        options.record = recording();
        LiveSession live(options);
        engine::Screen::SetSize(kWidth, kHeight);
        if (live.RunUntil(ZombieNear, 30.0)) {
            engine::PointerEvent touch;
            if (engine::RectTransform* kick = engine::UISystem::FindElement(InputController::kHudKick))
                touch.position = kick->worldRect().center();
            engine::Input::QueuePointer(touch);
            live.Run(0.1);
            touch.phase = engine::PointerPhase::Up;
            engine::Input::QueuePointer(touch);
            live.Run((kRecordedAfterTap - 6) / 60.0);
        }
        kicks = engine::Trace::Count("kick");
        recorded = new std::string(live.session.Finish());
    }
    static void TearDownTestSuite() {
        delete recorded;
        recorded = nullptr;
        delete folder;
        folder = nullptr;
    }
    static std::string recording() { return (*folder / "battle.rec").string(); }

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_NE(recorded->find("trace="), std::string::npos) << *recorded;
        ASSERT_EQ(kicks, 1) << "the recorded tap is on Kick";
        app::PlayOptions options;
        options.replay = recording();
        run = std::make_unique<app::WindowedRun>(options);
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        std::string error;
        ASSERT_TRUE(run->Start(settings, error)) << error;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // what the window manager said on opening
    }
    void TearDown() override { engine::Gamepad::Reset(); }

    // One pass of the windowed loop at the fixed step; false when the run ends.
    bool Frame() {
        run->window->PumpEvents(run->session.engine());
        return run->session.Frame(engine::HeadlessDriver::kDefaultStep);
    }

    static inline TempFolder* folder = nullptr;
    static inline std::string* recorded = nullptr;
    static inline int kicks = 0;
    QuietLog quiet;
    std::unique_ptr<app::WindowedRun> run;
};

class WindowedReplayTest : public WindowedReplay, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(WindowedReplayTest, TheViewersInputLeavesTheReplayAsRecorded) {
    Viewer viewer;
    int frame = -1;
    while (true) {
        if (frame < 0 && ZombieNear()) frame = 0;
        if (frame >= 0) GetParam().act(viewer, frame++);
        if (!Frame()) break;
    }
    EXPECT_GT(frame, kKickOver + 100) << "the replay played on past the viewer's last input";
    EXPECT_EQ(run->session.Finish(), *recorded);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WindowedReplayTest,
                         ::testing::Values(LiveCase{"mouse", HoldTheMouseOnTheView}, LiveCase{"keys", PressKeys},
                                           LiveCase{"focus", LookAway}, LiveCase{"pad", PlugAPad}, LiveCase{"resize", ResizeTheWindow}),
                         testsupport::CaseName());

// The replay draws at the recorded screen size: a window of another size would show it in a corner.
TEST_F(WindowedReplay, TheWindowTakesTheRecordedScreenSizeBack) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Frame());
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 480);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Frame());
    EXPECT_EQ(run->window->drawableWidth(), kWidth);
    EXPECT_EQ(run->window->drawableHeight(), kHeight);
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
}

TEST_F(WindowedReplay, ClosingTheWindowEndsTheReplay) {
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(Frame());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(Frame()) << "the frame after the close ends the run";
    EXPECT_TRUE(run->session.engine().quitting());
}

} // namespace
