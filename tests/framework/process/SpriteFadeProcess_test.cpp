/*
 * Checks a sprite fade that waits out a delay, then moves the opacity from its value at set-up to
 * a target while turning a red sprite white. The tests also cover a sprite destroyed midway and a
 * process set up a second time.
 */
#include "framework/process/SpriteFadeProcess.h"

#include <memory>

#include "engine/EngineFixture.h"
#include "framework/process/ProcessManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

class SpriteFadeTest : public EngineTest {
protected:
    SpriteRenderer* sprite = GameObject::Create("Blood")->AddComponent<SpriteRenderer>();
    ProcessManager manager;
};

TEST_F(SpriteFadeTest, ARedSpriteTurnsWhileFadingFromItsOpacityAtSetUp) {
    sprite->SetColor({1, 0, 0, 0.8f});
    auto p = std::make_shared<SpriteFadeProcess>();
    int completed = 0;
    p->SetInfo(sprite, 0.0f, 1.0f, 0.25f, [&] { ++completed; });
    manager.LaunchProcess(p);

    manager.UpdateProcesses(0.25f); // the delay
    EXPECT_EQ(sprite->color(), glm::vec4(1, 0, 0, 0.8f)) << "nothing changes while delaying";
    // Halfway through, the opacity has gone from 0.8 to 0.4, but the colour must already be fully
    // white.
    manager.UpdateProcesses(0.5f);
    EXPECT_EQ(glm::vec3(sprite->color()), glm::vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(sprite->color().a, 0.4f);
    manager.UpdateProcesses(0.5f);
    EXPECT_EQ(sprite->color(), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(SpriteFadeTest, ADestroyedSpriteCancelsTheFade) {
    auto p = std::make_shared<SpriteFadeProcess>();
    bool completed = false;
    p->SetInfo(sprite, 0.0f, 1.0f, 0.0f, [&] { completed = true; });
    manager.LaunchProcess(p);
    manager.UpdateProcesses(0.25f);
    Destroy(sprite->gameObject());
    driver.Step(1);
    // Long enough to finish the fade if it were still running, so the missing callback proves that
    // it was cancelled.
    manager.UpdateProcesses(1.0f);
    EXPECT_EQ(p->State, ProcessState::CANCELLED);
    EXPECT_TRUE(manager.Processes().empty());
    EXPECT_FALSE(completed);
}

TEST_F(SpriteFadeTest, SetUpForReuseEmptiesSuccessorsAndReadsTheNewStartOpacity) {
    auto p = std::make_shared<SpriteFadeProcess>();
    p->SetInfo(sprite, 0.0f, 1.0f);
    p->Attach(std::make_shared<SpriteFadeProcess>());
    p->t = 0.7f;
    p->Reset();
    // Set before SetInfo, which reads the opacity at that moment and stores it in fromAlpha.
    sprite->SetColor({1, 1, 1, 0.3f});
    p->SetInfo(sprite, 1.0f, 1.0f);
    EXPECT_EQ(p->t, 0.0f);
    EXPECT_TRUE(p->Attached.empty());
    EXPECT_FLOAT_EQ(p->fromAlpha, 0.3f);
}

} // namespace
