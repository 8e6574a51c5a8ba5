/*
 * Checks the one dimming background that several panels share. It appears directly behind the
 * latest shown panel that asks for dimming, returns to an earlier one when that panel hides, and
 * disappears with the last. The tests read its place from the sibling order and, in the draw list,
 * from the order of the quads.
 */
#include "engine/ui/SharedBackground.h"

#include <gtest/gtest.h>

#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class BackgroundTest : public UiTest {
protected:
    BackgroundTest() {
        Canvas* canvas = Canvas::Create("Canvas");
        root = canvas->rectTransform();
        hud = MakePanel("GamePlayPanel", false);
        win = MakePanel("WinPanel", true);
        rating = MakePanel("PanelRating", true);
        RectTransform* bgRt = Element("Background", root, {960, 540}, {1920, 1080});
        bgRt->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
        // The background starts hidden and is created after the panels, so it is the last sibling.
        // It reaches its place behind a panel only by being moved.
        background = bgRt->gameObject()->AddComponent<UIElement>();
        background->SetVisibleImmediately(false);
        UIElement::SetSharedBackground(background, &root->transform());
        driver.Step(1);
    }
    UIElement* MakePanel(const std::string& name, bool dim) {
        UIElement* e = Element(name, root, {960, 540}, {800, 600})->gameObject()->AddComponent<UIElement>();
        // Zero durations leave the panels without a running animation. Settle still lets time pass
        // for the background.
        e->inAnimation().duration = e->outAnimation().duration = 0.0f;
        e->SetDimBackground(dim);
        e->SetVisibleImmediately(false);
        return e;
    }
    int Index(UIElement* e) const { return e->transform().GetSiblingIndex(); }
    void Settle() { driver.RunFor(0.5); }

    RectTransform* root;
    UIElement *hud, *win, *rating, *background;
};

TEST_F(BackgroundTest, ShowsJustBehindADimmedPanelAndNotForOthers) {
    hud->Show();
    Settle();
    EXPECT_FALSE(background->IsVisible());
    win->Show();
    Settle();
    EXPECT_TRUE(background->IsVisible());
    // Siblings draw in index order, so the index just below the panel's is the place directly
    // behind it.
    EXPECT_EQ(Index(background) + 1, Index(win));
    EXPECT_EQ(UISystem::VisiblePanelNames(), (std::vector<std::string>{"GamePlayPanel", "WinPanel"}));
}

TEST_F(BackgroundTest, FollowsTheLatestDimmedPanelAndHidesWithTheLast) {
    win->Show();
    rating->Show();
    Settle();
    EXPECT_EQ(Index(background) + 1, Index(rating));
    rating->Hide();
    Settle();
    EXPECT_TRUE(background->IsVisible());
    // The order goes from hud, win, background, rating to hud, background, win, rating: win is
    // still shown and gets the dimming back.
    EXPECT_EQ(Index(background) + 1, Index(win));
    win->Hide();
    Settle();
    EXPECT_FALSE(background->IsVisible());
}

TEST_F(BackgroundTest, ItsDimmingIsDrawnBetweenThePanelsBelowAndThePanel) {
    win->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    hud->gameObject()->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    hud->SetVisibleImmediately(true);
    win->Show();
    Settle();
    UiDrawList list;
    UISystem::Require().BuildDrawList(list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(std::get<UiQuad>(list.items[0]).color, glm::vec4(0, 1, 0, 1));
    // The exact alpha 0.6 also shows that any fade has ended by now.
    EXPECT_EQ(std::get<UiQuad>(list.items[1]).color, glm::vec4(0, 0, 0, 0.6f));
    EXPECT_EQ(std::get<UiQuad>(list.items[2]).color, glm::vec4(1, 1, 1, 1));
}

} // namespace
