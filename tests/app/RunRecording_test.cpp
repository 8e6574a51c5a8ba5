// Runs recorded in-process and played back: the replay must end where the recorded run ended.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"
#include "support/CaseName.h"
#include "support/LiveSession.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;

int Ammo() {
    PlayerBase* officer = GameController::Instance()->playerController();
    return officer && officer->equippedWeapon ? officer->equippedWeapon->GetAmmunitionCurrent() : -1;
}

// Every part of the pad the battle reads, moved between frames as the device does: the stick
// walks, the trigger fires with the right stick raising the aim, X reloads, Start pauses, B
// resumes, and the cable is pulled while the trigger is held.
void PlayWithThePad(LiveSession& live) {
    Gamepad::SetConnected(true);
    ASSERT_TRUE(live.RunUntil(LiveSession::InBattle, 20.0));
    live.Run(2.0);
    Gamepad::SetAxis(GamepadAxis::LeftX, 0.83f);
    Gamepad::SetAxis(GamepadAxis::LeftY, -0.1234567f);
    live.Run(0.6);
    Gamepad::SetAxis(GamepadAxis::LeftX, 0.0f);
    Gamepad::SetAxis(GamepadAxis::LeftY, 0.0f);
    live.Run(0.3);
    ASSERT_TRUE(live.RunUntil([] { return GameController::Instance()->GetZombieNear() != nullptr; }, 20.0));
    const int full = Ammo();
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 0.9f);
    live.Run(0.4);
    Gamepad::SetAxis(GamepadAxis::RightY, 0.61f);
    live.Run(0.8);
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 0.0f);
    live.Run(0.2);
    EXPECT_LT(Ammo(), full) << "the play fires";
    for (GamepadButton b : {GamepadButton::X, GamepadButton::Start, GamepadButton::B}) {
        Gamepad::SetButton(b, true);
        live.Run(0.1);
        Gamepad::SetButton(b, false);
        live.Run(2.5);
    }
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 1.0f);
    live.Run(0.5);
    Gamepad::SetConnected(false);
    live.Run(1.0);
}

// The walking keys are a finger on the on-screen stick, which the replay puts down again itself.
void PlayWithTheWalkingKeys(LiveSession& live) {
    ASSERT_TRUE(live.RunUntil(LiveSession::InBattle, 20.0));
    live.Run(2.0);
    for (const char* key : {"D", "W", "A", "S", "D"}) {
        engine::Input::QueueKey(key, true);
        live.Run(0.7);
        engine::Input::QueueKey(key, false);
        live.Run(0.3);
    }
    live.Run(1.0);
}

struct PlayCase {
    const char* name;
    void (*play)(LiveSession&);
};
[[maybe_unused]] void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class RunRecordingTest : public ::testing::TestWithParam<PlayCase> {
protected:
    ~RunRecordingTest() override { Gamepad::Reset(); }

    // Plays the recording to its end; the result line.
    static std::string Replay(const std::string& recording) {
        app::PlayOptions options;
        options.headless = true;
        options.replay = recording;
        app::GameSession session(options);
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        return session.Finish();
    }

    TempFolder folder{"run-recording"};
    QuietLog quiet;
};

TEST_P(RunRecordingTest, TheReplayEndsWhereTheRecordedRunEnded) {
    const std::string file = (folder / "run.rec").string();
    std::string recorded;
    {
        app::PlayOptions options;
        options.headless = true;
        options.level = 1;
        options.seed = 5;
        options.adsFill = 0.0;
        options.dataDir = (folder / "data").string();
        options.record = file;
        LiveSession live(options);
        GetParam().play(live);
        recorded = live.session.Finish();
    }
    ASSERT_NE(recorded.find("trace="), std::string::npos) << recorded;
    EXPECT_EQ(Replay(file), recorded);
}

INSTANTIATE_TEST_SUITE_P(Plays, RunRecordingTest,
                         ::testing::Values(PlayCase{"pad", PlayWithThePad}, PlayCase{"walking_keys", PlayWithTheWalkingKeys}),
                         testsupport::CaseName());

} // namespace
