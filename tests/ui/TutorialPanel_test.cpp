/*
 * Plays the tutorial overlay at two levels: in a built interface, where panels, mask, hand and
 * stored flags can be inspected, and as whole scripted runs of the game, judged by the state they
 * leave. A tap on the widget a step points at marks that step in the tutorial profile, which saves
 * it, and the overlay moves its hole and hand to the next widget. The flags are one integer per
 * step in enum order. Tests of an earlier run must write the preferences before Build, because the
 * profile and overlay start from them.
 */
#include "ui/TutorialPanel.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/PreferenceListExtension.h"
#include "core/TutorialProfile.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "support/InterfaceWorld.h"
#include "support/HeadlessRun.h"
#include "ui/GamePlayPanel.h"
#include "ui/GuideMask.h"
#include "ui/PanelCalls.h"
#include "ui/SelectGameModePanel.h"
#include "ui/ShopArsenalPanel.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;
using Steps = std::vector<std::int32_t>;

namespace {

class TutorialPanelTest : public InterfaceWorld {
protected:
    TutorialPanel& Tutorial() { return *Ui().tutorialPanel; }
    bool Shown(engine::GameObject* object) { return object->activeSelf(); }
    glm::vec2 CentreOf(const std::string& name) { return engine::UISystem::FindElement(name)->worldRect().center(); }
    // The hole the mask leaves, in screen pixels.
    engine::UiRect Hole() { return Tutorial().guiMask->_targetArea->worldRect(); }
    bool Done(TutorialStepType step) { return Profile().tutorialProfile.CheckStepDone(step); }
};

TEST_F(TutorialPanelTest, AFreshProfileOpensWithTheCircleThenTheTapStep) {
    // These arguments let the test watch the opening from its start. Tests that pass only the
    // first false need just one more second before BtnTap can be clicked.
    Build(false, false);
    EXPECT_TRUE(Tutorial().IsVisible());
    EXPECT_TRUE(Shown(Tutorial().panelCircleMask)) << "at once";
    EXPECT_FALSE(Shown(Tutorial().handRect->gameObject()));
    // 2.5 s is still inside the 2.6 s wait, so the hand is hidden. The next 0.8 s brings the total
    // to 3.3 s, just past the 3.2 s at which the zoom ends.
    Settle(2.5);
    EXPECT_FALSE(Shown(Tutorial().handRect->gameObject()));
    Settle(0.8); // 2.6 s wait, then the 0.6 s zoom
    EXPECT_TRUE(Shown(Tutorial().handRect->gameObject()));
    EXPECT_FALSE(Shown(Tutorial().guiMask->gameObject()));
    EXPECT_TRUE(Shown(Tutorial().btnTap));
    const glm::vec2 hand = Tutorial().handRect->position();
    EXPECT_NEAR(hand.x, CentreOf("HandTartgetRect").x, 0.5f);
    EXPECT_NEAR(hand.y, CentreOf("HandTartgetRect").y, 0.5f);

    Click("BtnTap");
    EXPECT_TRUE(Done(TutorialStepType::ViewZombieStart));
    Settle(0.1);
    EXPECT_TRUE(Shown(Tutorial().guiMask->gameObject()));
    EXPECT_FALSE(Shown(Tutorial().btnTap));
    const engine::UiRect battle = engine::UISystem::FindElement("BattleBtnRect")->worldRect();
    EXPECT_NEAR(Hole().min.x, battle.min.x, 0.5f);
    EXPECT_NEAR(Hole().max().y, battle.max().y, 0.5f);
}

// The whole flow as a player taps it, with what each tap leaves in the preference store.
struct CompletionCounter : engine::Component {
    int count = 0;
    void OnComplete(const ConpleteTutorialEvent&) { ++count; }
    // The delegate is bound to this component's address, so it is added and removed with the
    // component's enabled state and no event reaches it while disabled.
    void OnEnable() override {
        EventManager::Instance().AddListener(EventDelegate<ConpleteTutorialEvent>::Of<&CompletionCounter::OnComplete>(this));
    }
    void OnDisable() override {
        EventManager::Instance().RemoveListener(EventDelegate<ConpleteTutorialEvent>::Of<&CompletionCounter::OnComplete>(this));
    }
};

class TutorialFlowTest : public InterfaceWorld {
protected:
    TutorialPanel& Tutorial() { return *Ui().tutorialPanel; }
    GuideMask& Mask() { return *Tutorial().guiMask; }
    // activeInHierarchy is also false when a parent is inactive, so a hidden panel counts as
    // hiding its mask whatever the mask's own flag says. The three helpers below rely on the same.
    bool MaskShown() { return Mask().gameObject()->activeInHierarchy(); }
    bool CatcherShown() { return Tutorial().btnTap->activeInHierarchy(); }
    bool CircleShown() { return Tutorial().panelCircleMask->activeInHierarchy(); }
    bool HandShown() { return Tutorial().handRect->gameObject()->activeInHierarchy(); }
    static engine::RectTransform* Element(const std::string& name) { return engine::UISystem::FindElement(name); }
    // A missing key reads as an empty list, so a comparison with the full set of flags fails
    // normally rather than reading an empty optional.
    static Steps StoredSteps() { return PreferenceListExtension::GetListInt(TutorialProfile::kStepListKey).value_or(Steps{}); }

    // The hole lies exactly over the named widget as it stands now.
    void ExpectHoleOver(const std::string& name) {
        // A failed ASSERT leaves only this helper and the calling test carries on. The name is
        // added to each message because the flow test calls this for many widgets.
        ASSERT_TRUE(MaskShown()) << name;
        ASSERT_NE(Mask()._target, nullptr) << name;
        const engine::UiRect hole = Mask()._targetArea->worldRect();
        const engine::UiRect widget = Element(name)->worldRect();
        EXPECT_NEAR(hole.min.x, widget.min.x, 0.5f) << name;
        EXPECT_NEAR(hole.min.y, widget.min.y, 0.5f) << name;
        EXPECT_NEAR(hole.size.x, widget.size.x, 0.5f) << name;
        EXPECT_NEAR(hole.size.y, widget.size.y, 0.5f) << name;
    }
    // The fingertip is on the widget's centre.
    void ExpectHandOn(const std::string& name) {
        ASSERT_TRUE(HandShown()) << name;
        const glm::vec2 tip = Tutorial().handRect->position();
        const engine::UiRect widget = Element(name)->worldRect();
        EXPECT_NEAR(tip.x, widget.center().x, 0.5f) << name;
        EXPECT_NEAR(tip.y, widget.center().y, 0.5f) << name;
    }
    // A profile as an earlier run left it.
    void StorePreviousRun(const Steps& steps, bool complete) {
        // Call this before Build. Save comes before Restart so that the values are written out
        // when the store starts again, as at a new launch.
        PreferenceListExtension::SetListInt(TutorialProfile::kStepListKey, steps);
        engine::Preferences::SetInt(TutorialProfile::kCompleteKey, complete ? 1 : 0);
        engine::Preferences::Save();
        prefs.Restart();
    }
};

TEST_F(TutorialFlowTest, TheOpeningTakesEveryTouchAndAStepDoneMeanwhileEndsIt) {
    Build(false, false);
    Settle(2.5); // the scene's fade is over; the circle still waits
    Click("BattleBtnRect");
    EXPECT_FALSE(Ui().selectGameModePanel->IsVisible()) << "nothing in the menu is pressed before the first step";
    EXPECT_FALSE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::ClickBattle));
    // Steps frame by frame until the scale leaves 1, or the count reaches 30, so that the check
    // below sees the zoom at its start, before it has shrunk far from ten.
    int frames = 0;
    while (Tutorial().circleTrans->localScale().x == 1.0f && frames < 30) frames += driver.Step(1);
    EXPECT_GT(Tutorial().circleTrans->localScale().x, 8.0f) << "the zoom starts from ten times";
    EXPECT_GE(engine::Time::time(), TutorialPanel::kOpeningWait);

    // Marks the step without a tap while the opening still runs. The following second outlasts the
    // 0.6 s zoom, so an opening that was not stopped would show its catcher again.
    Profile().tutorialProfile.SetStepDone(TutorialStepType::ViewZombieStart); // mid-zoom
    Settle(1.0);
    EXPECT_FALSE(CircleShown());
    EXPECT_FALSE(CatcherShown()) << "the ended opening does not bring its step back";
    ExpectHoleOver("BattleBtnRect");
}

// Each row: a widget outside the hole that a tap must not reach (or null), the widget the player
// taps, and what the overlay shows next.
struct StepRow {
    TutorialStepType step;
    const char* outside;
    const char* tap;
    const char* nextFocus;  // hole of the next step; null when the next step has no mask
    // Set in every row, even where nextFocus is null, because the loop checks the hand after each
    // tap.
    const char* nextHand;
    bool nextCatcher;
};

TEST_F(TutorialFlowTest, TheNineStepsRunInOrderThroughTheWidgetsTheyPointAt) {
    Build(false);
    Settle(1.0);
    auto* completions = engine::GameObject::Create("Counter")->AddComponent<CompletionCounter>();
    // Eight rows serve nine steps: the last step, the swap, has no next step to check and is
    // played after the loop. Each row's nextFocus is the widget the following row taps, except
    // where no mask is shown.
    const StepRow rows[] = {
        {TutorialStepType::ViewZombieStart, nullptr, "BtnTap", "BattleBtnRect", "BattleBtnRect", false},
        {TutorialStepType::ClickBattle, "ArsenalBtn", "BattleBtnRect", "ButtonStardard", "ButtonStardard", false},
        {TutorialStepType::SelectGameMode, "BackBtnSelectMode", "ButtonStardard", "NextBtnSelectMode", "NextBtnSelectMode", false},
        {TutorialStepType::ClickNextGameMode, "BackBtnSelectMode", "NextBtnSelectMode", "SmgBtn", "SmgBtn", false},
        {TutorialStepType::ClickSMGCategory, "BackBtnShop", "SmgBtn", "GunSlotBtn", "GunSlotBtn", false},
        {TutorialStepType::ClickUziWeapon, "GunSlotBtn1", "GunSlotBtn", "startBtnShop", "startBtnShop", false},
        {TutorialStepType::NextStartBattle, "BackBtnShop", "startBtnShop", nullptr, "Movement", true},
        {TutorialStepType::JoyStickRotate, nullptr, "BtnTap", nullptr, "SwapBtn", false},
    };
    // One flag per step, indexed by the enum value. After BtnTap it is {1, 0, 0, ...} and after
    // BattleBtnRect {1, 1, 0, ...}, so a step saved too early or out of turn fails the comparison.
    Steps expected(EnumCount<TutorialStepType>(), 0);
    const char* focus = nullptr; // the widget the hole is over now
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.tap);
        if (row.outside) {
            // Outside the hole a tap reaches nothing: no panel opens or closes, no gun is equipped.
            const std::vector<std::string> panels = engine::UISystem::VisiblePanelNames();
            // A copy taken before the outside tap, as is the panel list, so both can be compared
            // with the state after it.
            const auto equips = Profile().WeaponProfile.weaponEquips;
            Click(row.outside);
            Settle(0.4);
            EXPECT_EQ(engine::UISystem::VisiblePanelNames(), panels) << row.outside;
            EXPECT_EQ(Profile().WeaponProfile.weaponEquips, equips) << row.outside;
            EXPECT_EQ(StoredSteps(), expected) << row.outside;
            if (focus) ExpectHoleOver(focus);
        }
        Click(row.tap);
        // The battle controller shows the HUD when the arsenal sets the battle up.
        if (row.step == TutorialStepType::NextStartBattle) {
            // The test shows the HUD itself here. The hand must still be hidden 0.2 s later, and
            // on the Movement widget after the further 0.4 s.
            Ui().gamePlayPanel->Show();
            Settle(0.2);
            EXPECT_FALSE(HandShown()) << "the stick step waits for the battle";
        }
        Settle(0.4);
        expected[static_cast<size_t>(EnumValue(row.step))] = 1;
        EXPECT_EQ(StoredSteps(), expected) << "each step is saved as it is done, and only it";
        EXPECT_EQ(CatcherShown(), row.nextCatcher);
        if (row.nextFocus) ExpectHoleOver(row.nextFocus);
        else EXPECT_FALSE(MaskShown());
        // Becomes the hole that the next row's outside tap must leave in place.
        focus = row.nextFocus;
        ExpectHandOn(row.nextHand);
        EXPECT_TRUE(Tutorial().IsVisible());
    }
    // Eight of the nine steps are done, and the completion event must wait for the last.
    EXPECT_EQ(completions->count, 0);

    Click("SwapBtn");
    Settle(0.5);
    EXPECT_EQ(completions->count, 1);
    EXPECT_TRUE(Profile().tutorialProfile.IsComplete);
    EXPECT_EQ(engine::Preferences::GetInt(TutorialProfile::kCompleteKey, 0), 1);
    EXPECT_EQ(StoredSteps(), Steps(EnumCount<TutorialStepType>(), 1));
    EXPECT_FALSE(Tutorial().IsVisible());
    EXPECT_FALSE(CatcherShown());
}

// What a later run shows, after the game was closed without pausing (so nothing completed it).
struct ResumeRow {
    const char* name;
    Steps stored;
    bool complete;
    Steps after;     // the flags once the overlay started
    // False only for a completed profile, where the overlay must stay hidden.
    bool atBattleStep;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes. The attribute avoids an unused-function warning, as the function has internal linkage.
[[maybe_unused]] void PrintTo(const ResumeRow& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a GoogleTest fixture, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class TutorialResumeTest : public TutorialFlowTest, public ::testing::WithParamInterface<ResumeRow> {};

TEST_P(TutorialResumeTest, ATutorialBegunOnAnEarlierRunResumesAtTheBattleStep) {
    const ResumeRow& row = GetParam();
    StorePreviousRun(row.stored, row.complete);
    Build(false, false);
    EXPECT_FALSE(CircleShown());
    // The flags are compared both in memory and in the store, so a rewind that was not saved would
    // fail.
    EXPECT_EQ(Profile().tutorialProfile.stepList, row.after);
    EXPECT_EQ(StoredSteps(), row.after);
    EXPECT_EQ(Tutorial().IsVisible(), row.atBattleStep);
    if (!row.atBattleStep) return;
    ExpectHoleOver("BattleBtnRect");
    // Gives the scene's fade time to end, since it takes touches and the click would not reach the
    // button.
    Settle(2.5);
    Click("BattleBtnRect");
    Settle(0.4);
    ExpectHoleOver("ButtonStardard"); // the chain runs again from here
}

// An unfinished profile is cut back to its first flag: {1, 1, 1, 1, 1, 0, 0, 0, 0} becomes {1, 0,
// 0, 0, 0, 0, 0, 0, 0}. The first and last rows store the same flags, so only the complete flag
// decides whether the overlay appears.
INSTANTIATE_TEST_SUITE_P(
    Runs, TutorialResumeTest,
    ::testing::Values(
        ResumeRow{"BetweenTheFirstTwoSteps", {1, 0, 0, 0, 0, 0, 0, 0, 0}, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        ResumeRow{"InsideTheArsenal", {1, 1, 1, 1, 1, 0, 0, 0, 0}, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        ResumeRow{"InTheFirstBattle", {1, 1, 1, 1, 1, 1, 1, 1, 0}, false, {1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        ResumeRow{"Complete", {1, 0, 0, 0, 0, 0, 0, 0, 0}, true, {1, 0, 0, 0, 0, 0, 0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<ResumeRow>& info) { return std::string(info.param.name); });

// Leaving the game after a step completes the tutorial; the menu still marks its steps afterwards.
TEST_F(TutorialFlowTest, ACompletedTutorialShowsNoStepAndIsNotCompletedAgain) {
    Build(false);
    Settle(1.0);
    Click("BtnTap");
    auto* completions = engine::GameObject::Create("Counter")->AddComponent<CompletionCounter>();
    // Completes the tutorial with just the first step done; the remaining flags are not needed for
    // it.
    Profile().tutorialProfile.CheckCompleteTutorial();
    Settle(0.4);
    EXPECT_EQ(completions->count, 1);
    EXPECT_FALSE(Tutorial().IsVisible());

    Click("BattleBtnRect");
    Settle(0.4);
    EXPECT_TRUE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::ClickBattle));
    EXPECT_FALSE(Tutorial().IsVisible()) << "no step comes back over the menu";
    // Marks the last step by hand, the one that completes the tutorial in the normal flow, to try
    // for a second completion event.
    Profile().tutorialProfile.SetStepDone(TutorialStepType::SwapWeapon);
    Settle(0.4);
    EXPECT_EQ(completions->count, 1) << "a second completion would start a second spawn schedule";
}

// The real program, played by scripts of taps; runs share one data folder, as launches of one
// install do.
class TutorialScriptTest : public HeadlessRun {
protected:
    // Set in the constructor so that every run of a test uses the same seed and no ads.
    TutorialScriptTest() {
        seed = 5;
        adsFill = 0.0; // the interface's road with no ad in the way; tests/services play it with ads
    }
    // This method hides the base one of the same name, so the qualifier is needed to reach it.
    // Only the final state of the run is kept.
    nlohmann::json Play(double seconds, const std::string& script) { return HeadlessRun::Play(seconds, script).state; }
};

// The whole tutorial in play: no zombie comes until the swap completes it, then the schedule runs.
TEST_F(TutorialScriptTest, AFirstRunIsLedThroughAllNineStepsAndItsFirstBattleThenBegins) {
    // The battle opens behind 2.4 s of the scene fade, which takes touches.
    const std::string toSwap = kFirstRunToArsenal + "10 click startBtnShop\n"
                                            "13 click BtnTap\n";
    // Script lines give a time in seconds, a command and its target. The last click is at 13 s, so
    // the run ends with the stick step done and the swap step open.
    nlohmann::json state = Play(15, toSwap);
    EXPECT_EQ(state["sceneView"], "GamePlay");
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(state["profile"]["IsComplete"], false);
    EXPECT_TRUE(Shows(state, "TutorialPanel")) << "the swap step is left";
    EXPECT_EQ(state["battle"]["zombiesAlive"], 0) << "no zombie while the tutorial runs";

    // The runs share a data folder, so without this the second would resume from the eight saved
    // steps instead of opening as a first run.
    ForgetTheInstall();
    // The swap at 13.5 s leaves 6.5 s of the 20 for the schedule to bring a zombie.
    state = Play(20, toSwap + "13.5 click SwapBtn\n");
    EXPECT_EQ(state["profile"]["stepList"], nlohmann::json(Steps(9, 1)));
    EXPECT_EQ(state["profile"]["IsComplete"], true);
    EXPECT_FALSE(Shows(state, "TutorialPanel"));
    EXPECT_GT(state["battle"]["zombiesAlive"].get<int>(), 0) << "the schedule starts on completion";
}

TEST_F(TutorialScriptTest, ReleasingTheStickAlsoTakesTheStickStep) {
    // The stick is pushed at 13 s and let go at 13.6 s in place of the BtnTap click, and must
    // leave the same eight flags.
    const nlohmann::json state = Play(14.5, kFirstRunToArsenal + "10 click startBtnShop\n"
                                                         "13 stick 0 1\n"
                                                         "13.6 stick release\n");
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_TRUE(Shows(state, "TutorialPanel")) << "on to the swap step";
}

TEST_F(TutorialScriptTest, AGameClosedInTheMiddleTakesThePlayerBackToTheBattleStep) {
    nlohmann::json state = Play(6.5, "4.5 click BtnTap\n5 click BattleBtnRect\n6 click ButtonStardard\n");
    ASSERT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 1, 1, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(state["profile"]["IsComplete"], false) << "closing without a pause does not complete it";

    // The install is not forgotten here, so this launch starts from the three saved steps and cuts
    // them back to one.
    state = Play(9, "");  // a later launch: a longer loading scene
    EXPECT_EQ(state["profile"]["stepList"], (nlohmann::json{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Shows(state, "TutorialPanel"));
    EXPECT_FALSE(Shows(state, "SelectGameModePanel"));
}

} // namespace
