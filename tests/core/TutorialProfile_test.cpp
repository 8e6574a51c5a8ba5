/*
 * Loads tutorial progress from stored preferences, marks steps done and checks what is saved and
 * announced. The completion flag is stored under "c_t" and the step flags under "t_s_l", as a
 * comma list with one entry per step. Finishing a step or the whole tutorial raises an event on
 * the shared bus, which the listener class here records. Tests write the store before loading,
 * because the profile reads it in Load.
 */
#include "core/TutorialProfile.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/CompleteTutStepEvent.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "engine/log/Log.h"
#include "support/QuietLog.h"
#include "support/TempPreferences.h"

using engine::LogCapture;
using engine::LogLevel;
using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;
using List = std::vector<std::int32_t>;

namespace {

// Listens on the game's bus for the two tutorial events while it lives.
class TutorialEvents {
public:
    // The bus is given delegates to this object, so a TutorialEvents must stay where it was built.
    // The destructor removes equal delegates before the object goes away.
    TutorialEvents() {
        EventManager::Instance().AddListener(EventDelegate<CompleteTutStepEvent>::Of<&TutorialEvents::OnStep>(this));
        EventManager::Instance().AddListener(EventDelegate<ConpleteTutorialEvent>::Of<&TutorialEvents::OnComplete>(this));
    }
    ~TutorialEvents() {
        EventManager::Instance().RemoveListener(EventDelegate<CompleteTutStepEvent>::Of<&TutorialEvents::OnStep>(this));
        EventManager::Instance().RemoveListener(
            EventDelegate<ConpleteTutorialEvent>::Of<&TutorialEvents::OnComplete>(this));
    }
    void OnStep(const CompleteTutStepEvent& e) { steps.push_back(e.Step); }
    void OnComplete(const ConpleteTutorialEvent&) { ++completions; }

    std::vector<TutorialStepType> steps;
    int completions = 0;
};

class TutorialProfileTest : public ::testing::Test {
protected:
    // Builds a new profile on each call, so it shows what the store holds at that moment and
    // nothing from an earlier load.
    TutorialProfile Loaded() {
        TutorialProfile tutorial;
        tutorial.Load();
        return tutorial;
    }
    QuietLog quiet;
    TempPreferences prefs;
};

TEST_F(TutorialProfileTest, OnlyTheStoredValueOneReadsAsComplete) {
    for (auto [stored, complete] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        // Values such as 2 and -1 are not zero, yet they must not count as complete.
        prefs.store().SetInt("c_t", stored);
        EXPECT_EQ(Loaded().IsComplete, complete) << stored;
    }
}

TEST_F(TutorialProfileTest, AListWithABadPieceKeepsTheRestAndPadsToEveryStep) {
    prefs.store().SetString("t_s_l", "1,1,a,0");
    LogCapture log;
    TutorialProfile tutorial = Loaded();
    // The text has four pieces and the loaded list has nine entries, the rest filled with 0. The
    // two leading ones survive the bad piece.
    EXPECT_EQ(tutorial.stepList, (List{1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error, "GetListInt error : parse to int failed : a"), 1);
    // The total of one shows that the bad piece alone is reported and the list is not rejected as
    // a whole.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TutorialProfileTest, StoredTextsInOtherFormsLoadOrRecover) {
    prefs.store().SetString("t_s_l", "[0,1,0,0,0,0,0,0,1]");
    EXPECT_EQ(Loaded().stepList, (List{0, 1, 0, 0, 0, 0, 0, 0, 1}));

    prefs.store().SetString("t_s_l", "{broken");
    // Created after the first load, so errors from reading the array form are not captured. The
    // broken text falls back to nine zeros with an error naming its key.
    LogCapture log;
    EXPECT_EQ(Loaded().stepList, List(9, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"t_s_l\""));
}

TEST_F(TutorialProfileTest, MarkingAStepDoneRaisesItsEventOnceAndSavesTheFlags) {
    TutorialEvents events;
    TutorialProfile tutorial = Loaded();
    EXPECT_FALSE(tutorial.CheckStepDone(TutorialStepType::ClickBattle));
    tutorial.SetStepDone(TutorialStepType::ClickBattle);
    // The second call must not raise the event again, which the single entry in events.steps
    // confirms.
    tutorial.SetStepDone(TutorialStepType::ClickBattle);
    EXPECT_TRUE(tutorial.CheckStepDone(TutorialStepType::ClickBattle));
    EXPECT_EQ(events.steps, std::vector{TutorialStepType::ClickBattle});
    EXPECT_EQ(events.completions, 0);
    // ClickBattle has the value 1, so the second entry is set. The completion flag is written
    // along with the list, as 0.
    EXPECT_EQ(prefs.store().GetString("t_s_l"), "0,1,0,0,0,0,0,0,0");
    EXPECT_EQ(prefs.store().GetInt("c_t", -1), 0);
}

TEST_F(TutorialProfileTest, APauseAfterTheFirstStepCompletesTheTutorial) {
    TutorialEvents events;
    TutorialProfile untouched = Loaded();
    untouched.CheckCompleteTutorial();
    EXPECT_FALSE(untouched.IsComplete) << "no step done: the tutorial stays to be played";
    // A missing key, and not a stored 0, shows that the check wrote nothing at all.
    EXPECT_FALSE(prefs.store().HasKey("c_t"));
    EXPECT_EQ(events.completions, 0);

    TutorialProfile started = Loaded();
    // Set directly and not through SetStepDone, which would save and raise an event itself. The
    // values stored below must therefore come from CheckCompleteTutorial.
    started.stepList[0] = 1;
    started.CheckCompleteTutorial();
    EXPECT_TRUE(started.IsComplete);
    EXPECT_EQ(events.completions, 1);
    started.CheckCompleteTutorial();
    EXPECT_EQ(events.completions, 1) << "a complete tutorial is not completed again";
    EXPECT_EQ(prefs.store().GetInt("c_t", -1), 1) << "completing saves at once";
    EXPECT_EQ(prefs.store().GetString("t_s_l"), "1,0,0,0,0,0,0,0,0");
}

} // namespace
