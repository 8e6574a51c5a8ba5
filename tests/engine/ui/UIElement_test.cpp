/*
 * Drives a panel through showing and hiding and checks its visibility, alpha, position, pointer
 * reach and the order of its animation events. The fixture builds the panel hidden, with a button
 * under it, and its listeners append to one shared log. The tests then call Show, Hide or
 * SetVisibleImmediately and let the driver run through part or all of the half-second animations.
 * What must change at the call itself is checked before the driver runs again. The last test
 * samples the easing curves without the fixture.
 */
#include "engine/ui/UIElement.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Counts its frames, to show a hidden panel's components keep running.
class FrameCounter : public Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

// A full-screen panel with a button, 0.5 s in (fade and slide up from 200 below) and 0.5 s out.
class PanelTest : public UiTest {
protected:
    PanelTest() {
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* rt = Element("PausePanel", canvas->rectTransform(), {960, 540}, {1920, 1080});
        panel = rt->gameObject()->AddComponent<UIElement>();
        panel->inAnimation() = {0.5f, 0.0f, true, {0, -200}, 1.0f, UiEase::Linear};
        panel->outAnimation() = {0.5f, 0.0f, true, {0, 0}, 0.5f, UiEase::Linear};
        counter = rt->gameObject()->AddComponent<FrameCounter>();
        button = MakeButton("Resume", rt, {960, 540}, {200, 100}, &clicks);
        panel->onInAnimationStart().AddListener([this] { log += "inStart "; });
        panel->onInAnimationFinish().AddListener([this] { log += "inFinish "; });
        panel->onOutAnimationStart().AddListener([this] { log += "outStart "; });
        panel->onOutAnimationFinish().AddListener([this] { log += "outFinish "; });
        // Comes after the listeners are added, so an event raised by this call would show up in
        // the log that the tests expect to start empty.
        panel->SetVisibleImmediately(false);
        driver.Step(1);
    }
    UIElement* panel;
    FrameCounter* counter;
    Button* button;
    int clicks = 0;
    // Each event adds one word and a space, so a single string comparison checks order, missing
    // events and repeats together.
    std::string log;
};

TEST_F(PanelTest, StartsAsLaidOutWithoutAnimationOrListeners) {
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(log, "");
    EXPECT_FALSE(UISystem::IsPointerOverUI({960, 540}));
    panel->SetVisibleImmediately(true);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->alpha(), 1.0f);
    EXPECT_EQ(log, "");
}

TEST_F(PanelTest, ShowAnimatesInAndReportsStartThenFinish) {
    panel->Show();
    EXPECT_EQ(log, "inStart ");
    EXPECT_TRUE(panel->IsVisible());
    driver.RunFor(0.25);
    EXPECT_EQ(log, "inStart ");
    // The tolerance allows for whole frames: alpha rises by 2 per second, so 0.05 is 0.025 s of
    // drift. The position moves 400 units per second, so 12 units is 0.03 s.
    EXPECT_NEAR(panel->alpha(), 0.5f, 0.05f);
    // Halfway up from 200 below: the button is 100 units lower than its place.
    EXPECT_NEAR(button->GetComponent<RectTransform>()->worldRect().center().y, 440.0f, 12.0f);
    driver.RunFor(0.3);
    EXPECT_EQ(log, "inStart inFinish ");
    EXPECT_EQ(panel->state(), UIElement::State::Shown);
    EXPECT_EQ(panel->alpha(), 1.0f);
    EXPECT_EQ(button->GetComponent<RectTransform>()->worldRect().center(), glm::vec2(960, 540));
}

TEST_F(PanelTest, HideAnimatesOutLetsTouchesThroughAtOnceAndReportsStartThenFinish) {
    panel->SetVisibleImmediately(true);
    panel->Hide();
    EXPECT_EQ(log, "outStart ");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(UISystem::IsPointerOverUI({960, 540}));
    // Tap also steps one frame, so this touch is handled while the panel is still fading out.
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    driver.RunFor(0.6);
    EXPECT_EQ(log, "outStart outFinish ");
    EXPECT_EQ(panel->alpha(), 0.0f);
}

TEST_F(PanelTest, AnimationsRunWhileTheGameClockIsStopped) {
    Time::SetTimeScale(0.0f);
    panel->Show();
    driver.RunFor(0.6);
    EXPECT_EQ(log, "inStart inFinish ");
    // The expectation above does not end the test when it fails, so the normal clock is restored
    // either way.
    Time::SetTimeScale(1.0f);
}

TEST_F(PanelTest, AHiddenPanelStaysActiveAndKeepsItsListeners) {
    const int before = counter->frames;
    driver.Step(5);
    EXPECT_EQ(counter->frames, before + 5);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(button->isActiveAndEnabled());
    // Its buttons take no touches while hidden, and do again once it is shown.
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    panel->Show();
    driver.RunFor(0.6);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, RepeatedRequestsChangeNothing) {
    panel->Hide(); // already hidden
    EXPECT_EQ(log, "");
    panel->Show();
    driver.RunFor(0.2);
    // A restart here would log a second inStart and leave only 0.4 s for a 0.5 s animation, so
    // inFinish would be missing. Carrying on gives 0.2 + 0.4 = 0.6 s, which is enough.
    panel->Show(); // already on its way in
    driver.RunFor(0.4);
    EXPECT_EQ(log, "inStart inFinish ");
}

TEST_F(PanelTest, TurningBackMidwayStartsFromWhereThePanelIs) {
    panel->Show();
    driver.RunFor(0.3);
    // About 0.6 after 0.3 s of a 0.5 s linear fade, so the way out takes about 0.6 * 0.5 = 0.3 s
    // and ends within the 0.35 s run below.
    const float alphaThen = panel->alpha();
    panel->Hide();
    EXPECT_EQ(log, "inStart outStart ");
    EXPECT_NEAR(panel->alpha(), alphaThen, 0.05f);
    driver.RunFor(0.35); // the rest of the way out is shorter than a full out animation
    EXPECT_EQ(log, "inStart outStart outFinish ");
}

TEST_F(PanelTest, AListenerMayHideThePanelAsItsInAnimationStarts) {
    panel->inAnimation().duration = 0.0f;
    // Added after the fixture's logging listener, so inStart is logged before Hide logs outStart.
    // Even with a zero duration, the interrupted way in must not report inFinish.
    panel->onInAnimationStart().AddListener([this] { panel->Hide(); });
    panel->Show();
    driver.RunFor(0.6);
    EXPECT_EQ(log, "inStart outStart outFinish ");
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(PanelTest, VisiblePanelsAreListedInTheStateDump) {
    EXPECT_TRUE(UISystem::VisiblePanelNames().empty());
    panel->Show();
    EXPECT_EQ(UISystem::VisiblePanelNames(), std::vector<std::string>{"PausePanel"});
}

TEST(UiEase, CurvesStartAtZeroAndEndAtOne) {
    // The curves are listed by hand, so a new one is covered only once it is added here.
    for (UiEase e : {UiEase::Linear, UiEase::InCubic, UiEase::OutCubic, UiEase::InOutCubic, UiEase::OutBack}) {
        EXPECT_NEAR(UIElement::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(UIElement::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    }
    EXPECT_GT(UIElement::Evaluate(UiEase::OutBack, 0.7f), 1.0f); // overshoots before settling
}

} // namespace
