/*
 * Checks how tickable behaviours register with a shared TickManager and in which order it calls
 * them each frame. The first tickable to be enabled makes the manager from a registered template,
 * so the templates must be in place before that. Ticks append their label to a global list that is
 * emptied before each frame, which lets a test compare exactly who ticked and when.
 */
#include "framework/tick/TickManager.h"

#include <functional>
#include <string>
#include <vector>

#include "app/FrameworkTemplates.h"
#include "engine/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/tick/TickableBehaviour.h"

using namespace engine;
using namespace Corvane::Core::Runtime::TickManager;

namespace {

std::vector<std::string> g_calls;

class Ticker : public TickableBehaviour {
public:
    explicit Ticker(std::string label, int group = 0) : label(std::move(label)), group(group) {}
    void OnTickableUpdated(float dt) override {
        g_calls.push_back(label);
        lastDt = dt;
        if (onTick) onTick();
    }
    // Zero stands for no group of its own and falls back to the base class's id.
    int GetId() override { return group ? group : TickableBehaviour::GetId(); }

    std::string label;
    int group;
    float lastDt = 0;
    std::function<void()> onTick;
};

class TickTest : public EngineTest {
protected:
    TickTest() {
        app::RegisterFrameworkTemplates();
        g_calls.clear();
    }
    Ticker* Make(const std::string& label, int group = 0) {
        return GameObject::Create(label)->AddComponent<Ticker>(label, group);
    }
    // Clears first, so the result holds the ticks of this one frame only.
    std::vector<std::string> Frame() {
        g_calls.clear();
        driver.Step(1);
        return g_calls;
    }
};

TEST_F(TickTest, TheFirstTickableMakesTheKeptManagerFromItsTemplate) {
    ASSERT_EQ(TickManager::Instance(), nullptr);
    Make("A");
    TickManager* manager = TickManager::Instance();
    ASSERT_NE(manager, nullptr);
    // In the persistent scene the manager is not tied to the scene of the tickable that caused it.
    EXPECT_EQ(manager->gameObject()->sceneIndex(), GameObject::kPersistentScene);
    EXPECT_EQ(manager->Count(), 1);
    Make("B");
    EXPECT_EQ(TickManager::Instance(), manager);
    EXPECT_EQ(FindObjectsOfType<TickManager>().size(), 1u);
}

TEST_F(TickTest, BehavioursTickInEnableOrderWithTheScaledStepUntilDisabled) {
    Ticker* a = Make("A");
    Ticker* b = Make("B");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "B"}));
    Time::SetTimeScale(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(b->lastDt, driver.step() * 0.5f);
    Time::SetTimeScale(1.0f);

    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"B"}));
    a->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"B", "A"})) << "re-enabled at the back of its group";
    b->gameObject()->SetActive(false);
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(TickManager::Instance()->Count(), 0);
}

TEST_F(TickTest, GroupsTickInOrderOfTheirFirstRegistration) {
    Make("g7-first", 7);
    Make("g3-first", 3);
    Make("g7-second", 7);
    // Group 7 comes before group 3 because it was registered first, not by number. Its second
    // member joins it there, ahead of the earlier registered member of group 3.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"g7-first", "g7-second", "g3-first"}));
}

TEST_F(TickTest, ChangesDuringTheWalkSkipNoOtherMemberAndNewcomersTickAtOnce) {
    Ticker* a = Make("A");
    Ticker* b = Make("B");
    Make("C");
    a->onTick = [&] {
        b->SetEnabled(false);
        // The assignments to onTick replace the function that is being run, so they come last: its
        // captures must not be used afterwards. In the first frame A disables B, in the second it
        // adds D, and from then on it does nothing.
        a->onTick = [&] { Make("D"); a->onTick = nullptr; };
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "C"})) << "B removed before its turn, C not skipped";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "C", "D"})) << "D added during the walk ticks in it";
    // A third frame shows that D was added once and keeps its place.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "C", "D"}));
}

class TickManagerCreationTest : public EngineTest {};

TEST_F(TickManagerCreationTest, WhenTheManagerCannotBeMadeATickableLogsAndIsNotAdded) {
    // Takes the place of the manager's builder and yields no object, so enabling a tickable cannot
    // produce a manager.
    Templates::Register("UpdateManager", [] { return static_cast<GameObject*>(nullptr); });
    LogCapture log;
    Ticker* lonely = GameObject::Create("Lonely")->AddComponent<Ticker>("Lonely");
    app::RegisterFrameworkTemplates(); // the real builder again for later tests
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateManager"));
    EXPECT_EQ(TickManager::Instance(), nullptr);
    lonely->SetEnabled(false); // never added: nothing to remove
    // Counted after the disable, so this also shows that removing a tickable that was never added
    // logs no second error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
