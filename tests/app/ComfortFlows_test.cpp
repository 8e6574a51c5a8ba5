// The comfort features played through the real game headless, as a player would: the settings
// panel over the pause panel, the settings after a restart, the layout at every interface scale,
// the game controller in a battle and in the menus, the death recap against the battle's own
// figures, and the fair-ads guarantees.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <string>
#include <variant>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/BattleRecap.h"
#include "battle/GameController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneViewManager.h"
#include "core/events/BattleSetUpEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "engine/automation/Automation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Gamepad.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiDrawList.h"
#include "player/InputController.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"
#include "services/AdsManager.h"
#include "sound/SoundController.h"
#include "ui/BottomBar.h"
#include "engine/ui/Image.h"
#include "support/HeadlessRun.h"
#include "support/LiveSession.h"
#include "support/QuietLog.h"
#include "ui/GamepadNavigator.h"
#include "ui/UIMainManager.h"

namespace fs = std::filesystem;

namespace {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::UiRect;

class ComfortFlowsTest : public ::testing::Test {
protected:
    ComfortFlowsTest() {
        dir = fs::temp_directory_path() / ("precinct-comfort-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~ComfortFlowsTest() override {
        engine::Application::Reset();
        engine::Canvas::SetInterfaceScale(1.0f);
        engine::RenderQuality::Reset();
        engine::Screen::SetSize(1920, 1080);
        Gamepad::Reset();
        fs::remove_all(dir);
    }

    // A session played frame by frame, finished at the end of the test.
    struct Live : LiveSession {
        using LiveSession::LiveSession;
        ~Live() { session.Finish(); }
        // A finger's tap on the named button, then a little play.
        bool Press(const char* name) {
            const bool pressed = InputController::PressButton(name);
            Run(0.1);
            return pressed;
        }
        void PadButton(GamepadButton b) {
            Gamepad::SetButton(b, true);
            Run(0.1);
            Gamepad::SetButton(b, false);
            Run(0.1);
        }
    };

    app::PlayOptions Options(int level, const std::string& bot = "none") const {
        app::PlayOptions options;
        options.headless = true;
        if (level > 0) options.level = level; // 0: a run that starts in the menu
        options.bot = bot;
        options.seed = 11;
        options.seconds = 400;
        options.adsFill = 0.0; // no ad over the screens the tests walk, unless a test asks for one
        options.dataDir = (dir / "data").string();
        return options;
    }
    // A player past the tutorial, for runs that start in the menu.
    void TutorialDone() {
        auto store = engine::PreferenceStore::Open((dir / "data" / "prefs.db").string());
        store->SetInt("c_t", 1);
    }

    static bool Visible(const std::string& panel) { return LiveSession::Visible(panel); }
    static bool InBattle() { return LiveSession::InBattle(); }
    static UiRect RectOf(const char* name) {
        const engine::RectTransform* rt = engine::UISystem::FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->worldRect() : UiRect{};
    }
    static PlayerBase* Officer() { return GameController::Instance() ? GameController::Instance()->playerController() : nullptr; }
    static int Ammo() {
        PlayerBase* o = Officer();
        return o && o->equippedWeapon ? o->equippedWeapon->GetAmmunitionCurrent() : -1;
    }
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
    // Every quad and text box the interface draws now lies inside the screen.
    static void ExpectNothingClipped(const std::string& where) {
        engine::UiDrawList list;
        engine::UISystem::Find()->BuildDrawList(list);
        const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
        int checked = 0;
        for (const engine::UiDrawItem& item : list.items) {
            glm::vec2 lo, hi;
            if (const auto* q = std::get_if<engine::UiQuad>(&item)) {
                lo = q->min, hi = q->max;
            } else if (const auto* t = std::get_if<engine::UiText>(&item)) {
                if (t->text.empty()) continue;
                lo = t->min, hi = t->max;
            } else {
                continue;
            }
            ++checked;
            // Parked wholly off the screen (a warning waiting to slide in) is not cut; only a box that
            // is partly on screen can be.
            if (hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= screen.x || lo.y >= screen.y) continue;
            EXPECT_TRUE(lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= screen.x + 0.5f && hi.y <= screen.y + 0.5f)
                << where << ": a box from (" << lo.x << ", " << lo.y << ") to (" << hi.x << ", " << hi.y << ")";
        }
        EXPECT_GT(checked, 10) << where;
    }

    QuietLog quiet;
    fs::path dir;
};

const char* const kHudControls[] = {"Movement", "ReloadBtn", "KickBtn", "SwapBtn", "PauseBtn"};

// Over the pause panel, on its one dim: each setting applies at once in battle, the left hand
// mirrors the controls exactly, and after a restart the settings are back and applied.
TEST_F(ComfortFlowsTest, SettingsChangedInBattleApplyAtOnceAndHoldAfterARestart) {
    {
        Live live(Options(1));
        ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
        live.Run(3.0); // past the fade
        const float width = static_cast<float>(engine::Screen::width());
        std::vector<UiRect> right;
        for (const char* name : {"Movement", "ReloadBtn", "KickBtn", "SwapBtn"}) right.push_back(RectOf(name));
        ASSERT_TRUE(live.Press("PauseBtn"));
        live.Run(1.0);
        ASSERT_TRUE(live.Press("PauseSettingsBtn"));
        live.Run(0.5);
        EXPECT_TRUE(Visible("SettingsPanel"));
        EXPECT_TRUE(Visible("PausePanel"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the battle stays paused under the settings";

        ASSERT_TRUE(live.Press("LeftHandedBtn"));
        int i = 0;
        for (const char* name : {"Movement", "ReloadBtn", "KickBtn", "SwapBtn"}) {
            const UiRect left = RectOf(name);
            EXPECT_NEAR(left.min.x, width - right[i].max().x, 0.01f) << name;
            EXPECT_NEAR(left.min.y, right[i].min.y, 0.01f) << name;
            EXPECT_NEAR(left.size.x, right[i].size.x, 0.01f) << name;
            ++i;
        }
        EXPECT_GT(RectOf("Movement").min.x, width / 2) << "the stick is on the right";
        EXPECT_LT(RectOf("ReloadBtn").max().x, width / 2) << "the action buttons are on the left";

        ASSERT_TRUE(live.Press("QualityLow"));
        EXPECT_LT(engine::RenderQuality::Current().renderScale, 1.0f);
        ASSERT_TRUE(live.Press("Fps30"));
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        const float before = engine::Canvas::ScaleFactor();
        for (int step = 0; step < 3; ++step) ASSERT_TRUE(live.Press("UiScaleUp"));
        EXPECT_FLOAT_EQ(engine::Canvas::ScaleFactor(), before * 1.3f);

        ASSERT_TRUE(live.Press("SettingsCloseBtn"));
        live.Run(0.5);
        EXPECT_FALSE(Visible("SettingsPanel"));
        EXPECT_TRUE(Visible("PausePanel")) << "closing the settings goes back to the pause panel";
        ASSERT_TRUE(live.Press("ResumeBtn"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    engine::Application::Reset();
    engine::Canvas::SetInterfaceScale(1.0f);
    engine::RenderQuality::Reset();
    Live next(Options(1));
    ASSERT_TRUE(next.RunUntil(InBattle, 20.0));
    next.Run(3.0);
    const SettingsProfile& settings = GameManager::Instance()->PlayerProfile()->settingsProfile;
    EXPECT_EQ(settings.quality, QualityLevel::Low);
    EXPECT_EQ(settings.fps, 30);
    EXPECT_TRUE(settings.leftHanded);
    EXPECT_EQ(settings.uiScale, 130);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 1.3f);
    EXPECT_LT(engine::RenderQuality::Current().renderScale, 1.0f);
    EXPECT_GT(RectOf("Movement").min.x, static_cast<float>(engine::Screen::width()) / 2);
}

// At 1280x720 every interface scale keeps the menu, the settings, the arsenal and the HUD whole
// on screen, with no two HUD controls on each other.
TEST_F(ComfortFlowsTest, NothingIsClippedAt1280x720AtAnyInterfaceScale) {
    engine::Screen::SetSize(1280, 720);
    for (int steps : {-2, 3}) {
        auto store = engine::PreferenceStore::Open((dir / "data" / "prefs.db").string());
        store->SetInt("ui_scale", 100 + 10 * steps);
        store->SetInt("c_t", 1);
        store.reset();
        const std::string scale = std::to_string(100 + 10 * steps) + " %";
        Live live(Options(0));
        ASSERT_TRUE(live.RunUntil([] { return Visible("BottomBar"); }, 20.0));
        live.Run(3.0);
        ExpectNothingClipped("menu at " + scale);
        ASSERT_TRUE(live.Press("SettingsBtn"));
        live.Run(0.5);
        ExpectNothingClipped("settings at " + scale);
        ASSERT_TRUE(live.Press("SettingsCloseBtn"));
        live.Run(0.5);
        ASSERT_TRUE(live.Press("ArsenalBtn"));
        live.Run(0.8);
        ExpectNothingClipped("arsenal at " + scale);
        ASSERT_TRUE(live.Press("BackBtnShop"));
        live.Run(0.8);
        ASSERT_TRUE(live.Press("BattleBtn"));
        live.Run(0.5);
        ASSERT_TRUE(live.Press("NextBtnSelectMode"));
        live.Run(0.8);
        ASSERT_TRUE(live.Press("startBtnShop"));
        ASSERT_TRUE(live.RunUntil(InBattle, 5.0));
        live.Run(3.0);
        ExpectNothingClipped("battle at " + scale);
        for (const char* a : kHudControls)
            for (const char* b : kHudControls)
                if (std::string(a) < b) {
                    EXPECT_FALSE(Overlap(RectOf(a), RectOf(b))) << a << " and " << b << " at " << scale;
                }
    }
}

// The settings' own sound, music and vibration switches are the sound controller's, one each, and the
// menu bar's sound icon shows the change.
TEST_F(ComfortFlowsTest, TheSettingsSwitchSoundMusicAndVibrationOneEach) {
    TutorialDone();
    Live live(Options(0));
    ASSERT_TRUE(live.RunUntil([] { return Visible("BottomBar"); }, 20.0));
    live.Run(3.0);
    ASSERT_TRUE(live.Press("SettingsBtn"));
    live.Run(0.5);
    SoundController* sound = SoundController::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->IsSoundOn() && sound->IsMusicOn() && sound->IsVibrationOn());
    ASSERT_TRUE(live.Press("SettingsSoundBtn"));
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_TRUE(sound->IsMusicOn()) << "one switch at a time, unlike the menu bar's";
    EXPECT_EQ(engine::Preferences::GetInt("sound", 1), 0);
    EXPECT_EQ(UIMainManager::Instance()->bottomBar->soundImg->sprite(),
              GameManager::Instance()->spriteCollection.SoundPicture(false));
    ASSERT_TRUE(live.Press("SettingsMusicBtn"));
    EXPECT_FALSE(sound->IsMusicOn());
    ASSERT_TRUE(live.Press("SettingsVibrationBtn"));
    EXPECT_FALSE(sound->IsVibrationOn());
    EXPECT_EQ(engine::Preferences::GetInt("vibration", 1), 0);
    ASSERT_TRUE(live.Press("SettingsMusicBtn"));
    EXPECT_TRUE(sound->IsMusicOn());
}

// The pad reaches what touches reach: the stick walks him, the trigger fires at the nearest
// zombie, X reloads, Start pauses and B resumes; unplugging in play lets go of all of it.
TEST_F(ComfortFlowsTest, TheGameControllerPlaysTheBattleAsTouchesDo) {
    Live live(Options(1));
    Gamepad::SetConnected(true);
    ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
    live.Run(3.0);
    PlayerBase* officer = Officer();
    ASSERT_NE(officer, nullptr);
    auto* stick = engine::UISystem::FindElement("Movement")->GetComponent<engine::Joystick>();

    const float startZ = officer->transform().position().z;
    Gamepad::SetAxis(GamepadAxis::LeftX, 1.0f);
    live.Run(0.5);
    EXPECT_TRUE(stick->held());
    EXPECT_GT(officer->transform().position().z, startZ + 1.0f) << "the left stick pushed right walks forward";
    Gamepad::SetAxis(GamepadAxis::LeftX, 0.0f);
    live.Run(0.2);
    EXPECT_FALSE(stick->held());

    ASSERT_TRUE(live.RunUntil([] { return GameController::Instance()->GetZombieNear() != nullptr; }, 20.0));
    const int full = Ammo();
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 1.0f);
    live.Run(1.0);
    EXPECT_LT(Ammo(), full) << "the trigger fires";
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 0.0f);
    live.Run(0.5);
    const int after = Ammo();
    live.Run(0.5);
    EXPECT_EQ(Ammo(), after) << "letting go of the trigger stops the fire";

    live.PadButton(GamepadButton::X);
    EXPECT_TRUE(officer->GetReloadState() || Ammo() == officer->equippedWeapon->GetAmmunitionTotal()) << "X reloads";
    live.Run(3.0);

    live.PadButton(GamepadButton::Start);
    live.Run(0.5);
    EXPECT_TRUE(Visible("PausePanel"));
    EXPECT_NE(engine::UISystem::FindElement("GamepadFocus"), nullptr);
    EXPECT_TRUE(engine::UISystem::FindElement("GamepadFocus")->gameObject()->activeInHierarchy())
        << "the pause panel shows the pad's focus";
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 1.0f);
    live.Run(0.3);
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 0.0f);
    live.Run(0.3);
    EXPECT_TRUE(Visible("PausePanel")) << "the trigger's touch never lands on the pause panel's Resume";
    live.PadButton(GamepadButton::B);
    live.Run(0.5);
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Unplugged with the trigger and the stick held.
    Gamepad::SetAxis(GamepadAxis::TriggerRight, 1.0f);
    Gamepad::SetAxis(GamepadAxis::LeftX, -1.0f);
    live.Run(0.3);
    Gamepad::SetConnected(false);
    live.Run(0.3);
    EXPECT_FALSE(stick->held());
    const int unplugged = Ammo();
    live.Run(0.6);
    EXPECT_EQ(Ammo(), unplugged) << "the trigger's touch was lifted";
}

TEST_F(ComfortFlowsTest, TheDPadAndAWalkTheMenuToABattleAndBGoesBack) {
    TutorialDone();
    Live live(Options(0));
    Gamepad::SetConnected(true);
    ASSERT_TRUE(live.RunUntil([] { return Visible("BottomBar"); }, 20.0));
    live.Run(3.0);
    auto* navigator = engine::GameObject::Find("UIMainManager")->GetComponent<GamepadNavigator>();
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(navigator->focused(), nullptr);
    for (int i = 0; i < 8 && navigator->focused()->gameObject()->name() != "BattleBtn"; ++i) {
        live.PadButton(GamepadButton::DPadDown);
        live.PadButton(GamepadButton::DPadRight);
    }
    ASSERT_EQ(navigator->focused()->gameObject()->name(), "BattleBtn");
    live.PadButton(GamepadButton::A);
    live.Run(0.5);
    EXPECT_TRUE(Visible("SelectGameModePanel"));
    EXPECT_NE(navigator->focused()->gameObject()->name(), "BattleBtn") << "the focus moved onto the open panel";
    live.PadButton(GamepadButton::B);
    live.Run(0.5);
    EXPECT_FALSE(Visible("SelectGameModePanel"));
}

// The lose panel's recap holds the battle's own figures: the kills the battle counted, every shot
// of the officer's gun, all the health he lost, and the time from the set-up to his death.
TEST_F(ComfortFlowsTest, TheDeathRecapEqualsTheBattlesFigures) {
    app::PlayOptions options = Options(1, "strong");
    options.script = (dir / "script.txt").string();
    std::ofstream(options.script) << "8 bot none\n"; // before the strong bot can finish the level
    Live live(options);
    struct Watch {
        double setUp = -1, died = -1;
        void SetUp(const BattleSetUpEvent&) { setUp = engine::Time::time(); }
        void Died(const PlayerDieEvent&) { died = engine::Time::time(); }
    } watch;
    using Corvane::Core::Runtime::EventManager::EventDelegate;
    using Corvane::Core::Runtime::EventManager::EventManager;
    EventManager::Instance().AddListener(EventDelegate<BattleSetUpEvent>::Of<&Watch::SetUp>(&watch));
    EventManager::Instance().AddListener(EventDelegate<PlayerDieEvent>::Of<&Watch::Died>(&watch));
    int shots = 0, lastAmmo = -1;
    const bool lost = live.RunUntil(
        [&] {
            const int ammo = InBattle() ? Ammo() : -1;
            if (lastAmmo >= 0 && ammo >= 0 && ammo < lastAmmo) shots += lastAmmo - ammo;
            lastAmmo = ammo;
            return Visible("LosePanel");
        },
        200.0);
    EventManager::Instance().RemoveListener(EventDelegate<BattleSetUpEvent>::Of<&Watch::SetUp>(&watch));
    EventManager::Instance().RemoveListener(EventDelegate<PlayerDieEvent>::Of<&Watch::Died>(&watch));
    ASSERT_TRUE(lost);
    const BattleRecap* recap = GameController::Instance()->GetComponent<BattleRecap>();
    ASSERT_NE(recap, nullptr);
    ASSERT_TRUE(recap->officerDied());
    EXPECT_EQ(recap->kills, GameController::Instance()->totalEenemyDieInLevel);
    EXPECT_EQ(recap->shots, shots);
    EXPECT_GT(recap->shots, 0);
    EXPECT_LE(recap->hits, recap->shots);
    int damage = 0;
    for (const auto& [kind, taken] : recap->damageByKind) damage += taken;
    EXPECT_EQ(damage, Officer()->playerData.HP) << "every point of his health, by the kinds that took it";
    EXPECT_EQ(recap->killedBy->kind, EnemyType::Zombie1) << "level 1 holds only walkers";
    EXPECT_EQ(recap->killedBy->blow, "bite");
    EXPECT_NEAR(recap->timeSurvived, watch.died - watch.setUp, 1e-3);
}

// From the fade-in of a battle to its result no interstitial is asked for; the result panel's
// buttons ask (so the watch does see requests).
TEST_F(ComfortFlowsTest, NoInterstitialIsAskedForBetweenABattlesFadeInAndItsResult) {
    for (const auto& [bot, panel, button] : {std::tuple{"strong", "WinPanel", "NextBtn"},
                                            std::tuple{"none", "LosePanel", "TryAgainBtn"}}) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        app::PlayOptions options = Options(1, bot);
        options.adsFill = 1.0; // every ad loads: a request in battle would show one
        Live live(options);
        ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
        live.Run(2.0); // the fade's black; its fade-in starts now
        engine::LogCapture log;
        auto requests = [&] {
            return log.Count(engine::LogLevel::Info, "miss time") + log.Count(engine::LogLevel::Info, "ad not ready") +
                   log.Count(engine::LogLevel::Info, "ad ready, show ad");
        };
        ASSERT_TRUE(live.RunUntil([&] { return Visible(panel); }, 200.0)) << panel;
        EXPECT_EQ(requests(), 0) << "an interstitial was asked for during the battle (" << bot << ")";
        live.Run(3.5);
        live.Press("LaterBtn"); // the rating prompt rises over the win panel first
        live.Run(0.5);
        ASSERT_TRUE(live.Press(button)) << button;
        EXPECT_EQ(requests(), 1) << button << " asks for one";
    }
}

// A rewarded video is asked for only by the video button: a won battle and its panel left alone
// ask for none (a request would keep app-open ads blocked), the button does.
TEST_F(ComfortFlowsTest, ARewardedVideoIsAskedForOnlyWhenThePlayerPressesForIt) {
    Live live(Options(1, "strong"));
    ASSERT_TRUE(live.RunUntil([] { return Visible("WinPanel"); }, 200.0));
    live.Run(3.0);
    live.Press("LaterBtn"); // the rating prompt rises over the win panel first
    live.Run(2.0);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_TRUE(AdsManager::Instance()->isCanShowAOAWhenBackToGame()) << "no rewarded video was asked for";
    ASSERT_TRUE(live.Press("X2Btn"));
    EXPECT_FALSE(AdsManager::Instance()->isCanShowAOAWhenBackToGame()) << "the button asks for one";
}

// No advertisement is drawn over a control of the HUD during a battle.
TEST_F(ComfortFlowsTest, NoAdIsDrawnOverAHudControlInBattle) {
    app::PlayOptions options = Options(1, "strong");
    options.adsFill = 1.0;
    Live live(options);
    ASSERT_TRUE(live.RunUntil(InBattle, 20.0));
    live.Run(4.0);
    std::vector<UiRect> controls;
    for (const char* name : kHudControls) controls.push_back(RectOf(name));
    auto isAd = [](const engine::GameObject* o) {
        for (const engine::Transform* t = &o->transform(); t; t = t->parent()) {
            const std::string& n = t->gameObject()->name();
            if (n.find("Banner") != std::string::npos || n.find("Ads") != std::string::npos) return true;
        }
        return false;
    };
    int adsSeen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        live.Run(0.05);
        for (engine::RectTransform* rt : engine::World::Current().FindObjectsOfType<engine::RectTransform>()) {
            if (!isAd(rt->gameObject()) || !engine::UISystem::IsReachable(*rt)) continue;
            ++adsSeen;
            for (const UiRect& c : controls) EXPECT_FALSE(Overlap(rt->worldRect(), c)) << rt->gameObject()->name();
        }
    }
    EXPECT_TRUE(InBattle());
    RecordProperty("adsSeen", adsSeen);
}

class ComfortDumpTest : public HeadlessRun {};

// The state dump holds the settings, and after a loss the recap of the lost battle; after a win
// there is none.
TEST_F(ComfortDumpTest, TheStateDumpHoldsTheSettingsAndTheRecapOfALoss) {
    app::PlayOptions lose = Options(240, 1);
    lose.bot = "none";
    const Outcome lost = Play(lose);
    ASSERT_EQ(lost.result.outcome, "lose");
    EXPECT_EQ(lost.state["settings"],
              nlohmann::json({{"quality", "High"}, {"fps", 60}, {"leftHanded", false}, {"uiScale", 100}}));
    const nlohmann::json& recap = lost.state["recap"];
    ASSERT_TRUE(recap.is_object()) << lost.state.dump();
    EXPECT_EQ(recap["killedBy"], nlohmann::json({{"kind", "Zombie1"}, {"blow", "bite"}}));
    EXPECT_EQ(recap["damageByKind"], nlohmann::json({{"Zombie1", 100}}));
    EXPECT_EQ(recap["kills"], 0);
    EXPECT_EQ(recap["shots"], 0) << "he never fired";
    EXPECT_EQ(recap["accuracy"], 0.0);
    EXPECT_GT(recap["timeSurvived"].get<double>(), 3.0) << "the first zombie comes 3 s after the set-up";

    app::PlayOptions win = Options(240, 1);
    win.bot = "strong";
    const Outcome won = Play(win);
    ASSERT_EQ(won.result.outcome, "win");
    EXPECT_TRUE(won.state["recap"].is_null());
}

} // namespace
