/*
 * Checks which interface element receives a touch, and that the pointer, reach and name queries
 * agree with it. Most tests start from two overlapping buttons whose listeners count clicks, then
 * change order, covers, groups or activity and send touches. Touches are queued and take effect
 * when the driver steps a frame, which Tap does by itself and Touch does not. With the 1920x1080
 * screen of the fixture, one canvas unit is one pixel, so layout numbers serve directly as touch
 * points.
 */
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include "engine/automation/Automation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A full-screen cover with a rectangular hole, as the tutorial's guide mask is.
class HoledCover : public Graphic {
public:
    UiRect hole;
    // Returning false inside the hole makes the cover miss there, so the search goes on to what
    // lies below.
    bool IsRaycastLocationValid(glm::vec2 screen) const override { return !hole.Contains(screen); }
};

// Two overlapping buttons: "Back" first in the hierarchy, "Front" after it (so drawn over it).
class Overlap : public UiTest {
protected:
    Overlap() {
        canvas = Canvas::Create("Canvas");
        // Back spans x 400 to 600 and Front x 500 to 700, both y 400 to 600. So x = 550 hits both,
        // 420 only Back and 650 only Front; the tests rely on these points.
        back = MakeButton("Back", canvas->rectTransform(), {500, 500}, {200, 200}, &backClicks);
        front = MakeButton("Front", canvas->rectTransform(), {600, 500}, {200, 200}, &frontClicks);
        driver.Step(1);
    }
    Canvas* canvas;
    Button* back;
    Button* front;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(Overlap, ATapGoesToTheTopmostElementOnly) {
    Tap({550, 500}); // where both overlap
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap({420, 500}); // only the back one
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Overlap, SiblingOrderDecidesWhichIsOnTop) {
    // Puts Front before Back among the siblings, so Back is now drawn last and takes the shared
    // point.
    front->transform().SetSiblingIndex(0);
    Tap({550, 500});
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(Overlap, AHigherSortingCanvasIsOverTheOther) {
    Canvas* overlay = Canvas::Create("Overlay", 5);
    int overlayClicks = 0;
    MakeButton("Cover", overlay->rectTransform(), {500, 500}, {400, 400}, &overlayClicks);
    // 10 beats the overlay's 5, so the tap reaches Front although Cover spans it. Setting 0 below
    // reverses that, and frontClicks must then stay at 1.
    canvas->SetSortingOrder(10);
    driver.Step(1);
    Tap({550, 500});
    EXPECT_EQ(frontClicks, 1);
    canvas->SetSortingOrder(0);
    Tap({550, 500});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Overlap, WhatCoversAButtonDecidesWhetherItIsReached) {
    struct Cover {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the object passed in.
        void (*make)(GameObject* cover);
        bool buttonReached;
    };
    const Cover covers[] = {
        {"an image blocks", [](GameObject* o) { o->AddComponent<Image>(); }, false},
        {"a transparent image still blocks", [](GameObject* o) { o->AddComponent<Image>()->SetAlpha(0); }, false},
        {"a text lets through", [](GameObject* o) { o->AddComponent<Text>()->SetText("label"); }, true},
        {"an image that is no ray-cast target lets through",
         [](GameObject* o) { o->AddComponent<Image>()->SetRaycastTarget(false); }, true},
        {"a disabled image lets through", [](GameObject* o) { o->AddComponent<Image>()->SetEnabled(false); }, true},
        {"an inactive image lets through",
         [](GameObject* o) {
             o->AddComponent<Image>();
             o->SetActive(false);
         },
         true},
        {"an image in a group that does not block lets through",
         [](GameObject* o) {
             o->AddComponent<Image>();
             o->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         true},
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.name);
        // Created as the last sibling and spanning 450 to 750 by 350 to 650, it lies over the
        // whole of Front, so only its own settings decide the result.
        RectTransform* cover = Element("Cover", canvas->rectTransform(), {600, 500}, {300, 300});
        c.make(cover->gameObject());
        driver.Step(1);
        // Clicks add up over the cases, so each case compares the difference.
        const int before = frontClicks;
        Tap({600, 500});
        EXPECT_EQ(frontClicks - before, c.buttonReached ? 1 : 0);
        EXPECT_EQ(UISystem::IsReachable(*front->GetComponent<RectTransform>()), c.buttonReached)
            << "the reach test agrees with the tap";
        EXPECT_EQ(UISystem::IsPointerOverUI({600, 500}), true); // the button itself is there
        // Without this, a blocking cover would stay in place and spoil the cases after it.
        World::Current().DestroyImmediate(cover->gameObject());
        driver.Step(1);
    }
}

TEST_F(Overlap, AnElementIsReachableWhereItsCentreIsTopmostThroughItsOwnChildren) {
    EXPECT_TRUE(UISystem::IsReachable(*front->GetComponent<RectTransform>()));
    // Back's centre, x = 500, is exactly Front's left edge, so this also relies on the edge
    // counting as inside.
    EXPECT_FALSE(UISystem::IsReachable(*back->GetComponent<RectTransform>())) << "its centre lies under Front";
    // The position counts from Front's lower-left corner: 500 + 100 and 400 + 100 put the icon on
    // Front's centre, where the reach test looks.
    Element("Icon", front->GetComponent<RectTransform>(), {100, 100}, {50, 50})->gameObject()->AddComponent<Image>();
    driver.Step(1);
    EXPECT_TRUE(UISystem::IsReachable(*front->GetComponent<RectTransform>())) << "a child of its own is part of it";
    front->gameObject()->SetActive(false);
    driver.Step(1);
    EXPECT_TRUE(UISystem::IsReachable(*back->GetComponent<RectTransform>()));
    EXPECT_FALSE(UISystem::IsReachable(*front->GetComponent<RectTransform>())) << "a hidden element is out of reach";
}

TEST_F(Overlap, ACoverWithAHoleLetsOnlyTouchesInsideTheHoleThrough) {
    RectTransform* cover = RectTransform::Create("GuideMask", canvas->rectTransform());
    cover->SetStretch();
    HoledCover* mask = cover->gameObject()->AddComponent<HoledCover>();
    // The hole is a fixed copy of Front's rectangle, x 500 to 700. The tap at 420 would hit Back
    // without the cover, and the one at 1500 lies over the cover alone.
    mask->hole = front->GetComponent<RectTransform>()->worldRect();
    driver.Step(1);
    Tap({650, 500}); // inside the hole: the front button
    Tap({420, 500}); // outside: taken by the cover
    Tap({1500, 900});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    EXPECT_TRUE(UISystem::IsPointerOverUI({1500, 900}));
}

TEST_F(Overlap, AClickNeedsTheLiftOverTheSameButton) {
    Touch(1, {650, 500}, PointerPhase::Down);
    // Stepping between press and lift lets the pressed state be seen; with both in one frame it
    // would already be over.
    driver.Step(1);
    EXPECT_TRUE(front->pressed());
    Touch(1, {1500, 900}, PointerPhase::Move);
    Touch(1, {1500, 900}, PointerPhase::Up); // lifted over nothing
    driver.Step(1);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_FALSE(front->pressed());

    Touch(1, {650, 500}, PointerPhase::Down);
    Touch(1, {420, 500}, PointerPhase::Up); // lifted over the other button
    driver.Step(1);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(Overlap, FingersAreTrackedApart) {
    // The two presses overlap in time, so a single remembered button would lose Front when the
    // second finger lands on Back.
    Touch(1, {650, 500}, PointerPhase::Down);
    Touch(2, {420, 500}, PointerPhase::Down);
    Touch(1, {650, 500}, PointerPhase::Up);
    Touch(2, {420, 500}, PointerPhase::Up);
    driver.Step(1);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(Overlap, AButtonThatIsNotInteractableSwallowsTheTapWithoutClicking) {
    struct Case {
        const char* name;
        void (*lock)(Button* b);
    };
    const Case cases[] = {
        {"the button itself", [](Button* b) { b->SetInteractable(false); }},
        {"a group above it", [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.lock(front);
        Tap({550, 500});
        EXPECT_EQ(frontClicks, 0);
        EXPECT_EQ(backClicks, 0); // the tap does not fall through to the button below
        // Undoes both kinds of lock. The group exists only from the second case on, hence the null
        // check, and it stays on the button, so the last tap works only if it is interactable
        // again.
        front->SetInteractable(true);
        if (auto* g = front->GetComponent<CanvasGroup>()) g->SetInteractable(true);
    }
    Tap({550, 500});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Overlap, AListenerThatHidesItsButtonLeavesTheOtherFingersAlone) {
    front->onClick().AddListener([this] { front->gameObject()->SetActive(false); });
    // All four events arrive in one frame, so the second press must be tested against the
    // interface as the first click left it. Back ends at x = 600, so nothing else lies under 650.
    Touch(1, {650, 500}, PointerPhase::Down);
    Touch(1, {650, 500}, PointerPhase::Up);
    Touch(2, {650, 500}, PointerPhase::Down); // now lands on nothing
    Touch(2, {650, 500}, PointerPhase::Up);
    driver.Step(1);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_FALSE(UISystem::IsPointerOverUI({650, 500}));
}

TEST_F(Overlap, PointerOverTheInterfaceFollowsTheRectangles) {
    // The buttons together span x 400 to 700 and y 400 to 600; these points lie one unit inside or
    // outside that area.
    EXPECT_TRUE(UISystem::IsPointerOverUI({401, 401}));
    EXPECT_TRUE(UISystem::IsPointerOverUI({699, 599}));
    EXPECT_FALSE(UISystem::IsPointerOverUI({399, 500}));
    EXPECT_FALSE(UISystem::IsPointerOverUI({701, 500}));
    EXPECT_FALSE(UISystem::IsPointerOverUI({500, 601}));
    canvas->SetEnabled(false);
    // No frame runs after the canvas is disabled, so the query has to read its current state.
    EXPECT_FALSE(UISystem::IsPointerOverUI({500, 500}));
}

TEST_F(Overlap, ElementsAreFoundByNameAndLocatedAtTheirCentreOnScreen) {
    Screen::SetSize(960, 540);
    auto at = Automation::LocateElement("Front");
    ASSERT_TRUE(at.has_value());
    // Half the screen size halves the canvas scale: Front's centre (600, 500) becomes (300, 250)
    // in pixels.
    EXPECT_EQ(*at, glm::vec2(300, 250));
    front->gameObject()->SetActive(false);
    EXPECT_TRUE(Automation::LocateElement("Front").has_value()); // hidden elements still exist
    EXPECT_FALSE(Automation::LocateElement("Nothing").has_value());
}

class UISystemLookupTest : public UiTest {};

TEST_F(UISystemLookupTest, ElementFoundByNamePrefersTheActiveOne) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* a = Element("Twin", canvas->rectTransform(), {100, 100}, {10, 10});
    RectTransform* b = Element("Twin", canvas->rectTransform(), {300, 300}, {10, 10});
    a->gameObject()->SetActive(false);
    // The inactive twin was created first, so taking the first match would return the wrong one.
    // With both inactive, the lookup still returns an element, the earlier one.
    EXPECT_EQ(UISystem::FindElement("Twin"), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(UISystem::FindElement("Twin"), a);
}

TEST_F(UISystemLookupTest, NoInterfaceMeansNothingIsUnderThePointer) {
    // No canvas has been created in this test, so the pointer query below must answer without a
    // UISystem to ask.
    EXPECT_EQ(UISystem::Find(), nullptr);
    EXPECT_FALSE(UISystem::IsPointerOverUI({10, 10}));
}

} // namespace
