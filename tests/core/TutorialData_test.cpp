/*
 * Binds tutorial steps to game objects through a lookup and checks the references that result.
 * GetAllReferences asks the lookup for each step's focus and hand target, stores what it finds and
 * logs a warning for what it does not. Most tests use a fixed table in place of the scene, so they
 * decide exactly which names exist. The last one runs the real scene lookup against live objects.
 */
#include "core/TutorialData.h"

#include <map>
#include <string>

#include "core/SceneTutorialTargetLookup.h"
#include "engine/EngineFixture.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A lookup over a fixed table of names, standing in for the interface.
class TableLookup : public ITutorialTargetLookup {
public:
    // The transparent comparator lets find take a string_view without building a std::string
    // first.
    std::map<std::string, GameObject*, std::less<>> objects;
    GameObject* joystick = nullptr;

    GameObject* FindActiveByName(std::string_view name) override {
        const auto it = objects.find(name);
        return it == objects.end() ? nullptr : it->second;
    }
    // Null until a test sets it, which stands for an interface without a joystick.
    GameObject* FindJoystick() override { return joystick; }
};

// Indexing the dictionary creates the entry, so afterwards there is one for each step and the at()
// calls in the tests do not throw.
TutorialData AllSteps() {
    TutorialData data;
    for (TutorialStepType step : EnumMembers<TutorialStepType>()) data.tutorialDataDict[step].TitleStep = "t";
    return data;
}

using TutorialDataTest = EngineTest;

TEST_F(TutorialDataTest, EveryStepIsBoundToItsNamedObjectsAndTheJoystickStepToTheJoystick) {
    TableLookup lookup;
    for (TutorialStepType step : EnumMembers<TutorialStepType>()) {
        for (std::string_view name : {TutorialData::FocusNameOf(step), TutorialData::HandTargetNameOf(step)}) {
            // A step may have no name for a target, and steps may share a name. Skipping both
            // cases leaves one object per name in the table.
            if (!name.empty() && !lookup.objects.contains(name)) {
                lookup.objects.emplace(std::string(name), GameObject::Create(std::string(name)));
            }
        }
    }
    lookup.joystick = GameObject::Create("Movement");
    TutorialData data = AllSteps();
    LogCapture log;

    data.GetAllReferences(lookup);

    const auto& start = data.tutorialDataDict.at(TutorialStepType::ViewZombieStart);
    EXPECT_EQ(start.focusTrans->name(), "ZombieStartRect");
    EXPECT_EQ(start.handTargetTrans->name(), "HandTartgetRect");
    EXPECT_EQ(data.tutorialDataDict.at(TutorialStepType::NextStartBattle).focusTrans->name(), "startBtnShop");
    // The joystick step is bound through FindJoystick for both targets, so it is compared with the
    // object itself and not by name.
    EXPECT_EQ(data.tutorialDataDict.at(TutorialStepType::JoyStickRotate).focusTrans.get(), lookup.joystick);
    EXPECT_EQ(data.tutorialDataDict.at(TutorialStepType::JoyStickRotate).handTargetTrans.get(), lookup.joystick);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color>GetAllReferences</color>"));
}

TEST_F(TutorialDataTest, AMissingTargetIsReportedByStepAndNameAndLeftEmpty) {
    TableLookup lookup;
    // Only this name can be found. The other named targets and the joystick are missing, so one
    // run shows both a bound and an unbound step.
    lookup.objects.emplace("SwapBtn", GameObject::Create("SwapBtn"));
    TutorialData data = AllSteps();
    LogCapture log;

    data.GetAllReferences(lookup);

    EXPECT_TRUE(data.tutorialDataDict.at(TutorialStepType::SwapWeapon).focusTrans);
    EXPECT_FALSE(data.tutorialDataDict.at(TutorialStepType::ClickBattle).focusTrans);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ClickBattle: focusTrans target \"BattleBtnRect\" not found"));
    // The joystick has no looked-up name, so the warning uses the word "joystick" in its place.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "JoyStickRotate: handTargetTrans target \"joystick\" not found"));
}

TEST_F(TutorialDataTest, ABoundTargetThatIsDestroyedReadsAsGone) {
    TableLookup lookup;
    GameObject* swap = GameObject::Create("SwapBtn");
    lookup.objects.emplace("SwapBtn", swap);
    TutorialData data = AllSteps();
    data.GetAllReferences(lookup);

    // The lookup table still holds the old pointer here, but the step's own reference must notice
    // the destruction and test as false.
    engine.world().DestroyImmediate(swap);

    EXPECT_FALSE(data.tutorialDataDict.at(TutorialStepType::SwapWeapon).focusTrans);
}

TEST_F(TutorialDataTest, TheSceneLookupFindsActiveObjectsByNameAndTheJoystickByItsName) {
    GameObject* battle = GameObject::Create("BattleBtnRect");
    GameObject* hidden = GameObject::Create("SmgBtn");
    // The object exists under the right name, so a null result can only come from its being
    // inactive.
    hidden->SetActive(false);
    GameObject* stick = GameObject::Create("Movement");
    SceneTutorialTargetLookup lookup;

    EXPECT_EQ(lookup.FindActiveByName("BattleBtnRect"), battle);
    EXPECT_EQ(lookup.FindActiveByName("SmgBtn"), nullptr);
    EXPECT_EQ(lookup.FindJoystick(), stick);
}

} // namespace
