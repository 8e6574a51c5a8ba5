/*
 * Plays the rating prompt from a won level to an answer. The win panel starts first, CheckShow
 * then asks for the prompt, and the prompt appears once that panel has finished coming in. The
 * tests tap stars, Rate, Later or Never and judge the outcome by the star sprites, the log, the
 * last opened URL and the stored preference. Rate and Never settle the question for good, while
 * Later leaves it open for the next win.
 */
#include "ui/PanelRating.h"

#include <gtest/gtest.h>

#include "app/ContentDirectory.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiDrawList.h"
#include "ui/WinPanel.h"
#include "support/InterfaceWorld.h"
#include "ui/InAppReview.h"

namespace {

class PanelRatingTest : public InterfaceWorld {
protected:
    // The last opened URL is shared between tests, and one of them expects it to be empty.
    ~PanelRatingTest() override { engine::Application::Reset(); }
    PanelRating& Rating() { return *Ui().panelRating; }
    bool Shown() { return Rating().gameObject()->activeSelf(); }
    // A won level as the battle controller ends it: the win panel starts, the prompt is asked for.
    void Win() {
        Ui().winPanel->SetInfo();
        Rating().CheckShow();
        Settle(2.6);  // the win panel comes 2 s after the win and animates in
    }
    // Full-screen dark quads drawn this frame.
    static int Dims() {
        engine::UiDrawList list;
        engine::UISystem::Require().BuildDrawList(list);
        int dims = 0;
        for (const engine::UiDrawItem& item : list.items) {
            // A dim is a quad without a sprite that spans exactly 1920x1080, has some opacity and
            // no red.
            const auto* quad = std::get_if<engine::UiQuad>(&item);
            if (quad && quad->sprite.empty() && quad->min == glm::vec2(0) && quad->max == glm::vec2(1920, 1080) &&
                quad->color.a > 0.0f && quad->color.r == 0.0f)
                ++dims;
        }
        return dims;
    }
    // Sprites come in the order of the button array, so index 4 is the fifth star.
    std::vector<std::string> Stars() {
        std::vector<std::string> sprites;
        for (engine::Button* star : Rating()._btnArray) sprites.push_back(star->GetComponent<engine::Image>()->sprite());
        return sprites;
    }
};

TEST_F(PanelRatingTest, ThePromptRisesOverTheWinPanelOnceThatIsInOnOneDim) {
    Build();
    Ui().winPanel->SetInfo();
    Rating().CheckShow();
    driver.Step(1);
    EXPECT_FALSE(Shown()) << "not before the win panel";
    Settle(2.0);
    ASSERT_TRUE(Ui().winPanel->IsVisible());
    // Confirms that the sample falls inside the entry animation: the panel is visible but not yet
    // Shown, and the prompt must still hold back.
    ASSERT_NE(Ui().winPanel->UiElement()->state(), engine::UIElement::State::Shown);
    EXPECT_FALSE(Shown()) << "not while the win panel is still coming in";
    Settle(0.6);
    ASSERT_EQ(Ui().winPanel->UiElement()->state(), engine::UIElement::State::Shown);
    EXPECT_TRUE(Shown());
    // A dim of the prompt's own would make this 2 and darken the screen twice.
    EXPECT_EQ(Dims(), 1) << "the prompt shares the win panel's dim";
    Click("NextBtn");
    EXPECT_TRUE(Ui().winPanel->IsVisible()) << "Next lies under the prompt";
}

// The win panel's title and result lines must not show through the prompt, nor its frame stand out
// round it: the prompt's box is opaque and covers the win panel's box.
TEST_F(PanelRatingTest, ThePromptsBoxHidesTheWinPanelsBoxWhole) {
    Build();
    Win();
    ASSERT_TRUE(Shown());
    auto* box = Rating().transform().Find("Bar")->gameObject()->GetComponent<engine::RectTransform>();
    auto* winBox = Ui().winPanel->transform().Find("Bar")->gameObject()->GetComponent<engine::RectTransform>();
    const engine::UiRect over = box->worldRect(), under = winBox->worldRect();
    // Both boxes are upright rectangles, so holding two opposite corners means holding the whole.
    EXPECT_TRUE(over.Contains(under.min) && over.Contains(under.max()))
        << "prompt " << over.min.x << "," << over.min.y << " +" << over.size.x << "x" << over.size.y << ", win panel "
        << under.min.x << "," << under.min.y << " +" << under.size.x << "x" << under.size.y;
    const engine::Image* image = box->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Opacity depends on both the tint and the picture. The tint is checked here, and the
    // picture's centre pixel further down.
    EXPECT_EQ(image->color().a, 1.0f);
    std::vector<engine::SpriteError> errors;
    auto sprites = engine::SpriteLibrary::Load((app::ResolveContentDirectory("") / "sprites.json").string(), errors);
    ASSERT_TRUE(sprites.has_value());
    const engine::SpriteImage* picture = sprites->Get(image->sprite());
    ASSERT_NE(picture, nullptr) << image->sprite();
    EXPECT_EQ(picture->Pixel(picture->width / 2, picture->height / 2).a, 1.0f) << image->sprite() << " is see-through";
}

TEST_F(PanelRatingTest, RateThenTheFifthStarThenRateAsksForOneReview) {
    Build();
    Win();
    // Capturing begins after the win, so only messages caused by the taps are counted.
    engine::LogCapture log;
    Click("RateBtn");
    Click("Star5");  // the fifth star asks for the review too
    Settle(0.6);      // its fill ends
    Click("RateBtn");
    Settle(1.2);
    // Two taps on Rate and one on the fifth star must come to a single opening.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "opening the store page"), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PanelRatingTest, RateWithoutAStarAsksForTheReviewAndHidesAfterOneSecond) {
    Build();
    Win();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Stars(), std::vector<std::string>(5, "icon_star_gold"));
    Click("RateBtn");
    EXPECT_EQ(engine::Application::lastOpenedURL(), InAppReview::StorePage()) << "no review service: the store page";
    // The two waits bracket the delay: still shown at 0.9 s, gone by 1.1 s.
    Settle(0.9);
    EXPECT_TRUE(Shown());
    Settle(0.2);
    EXPECT_FALSE(Shown());
    Rating().CheckShow();
    EXPECT_FALSE(Shown()) << "answered for good";
}

TEST_F(PanelRatingTest, ASecondTapOnRateWhileThePromptWaitsAsksForNoSecondReview) {
    Build();
    Win();
    engine::LogCapture log;
    Click("RateBtn");
    // Lands during the one-second wait, while the prompt is still on screen and its button can
    // still be clicked.
    Click("RateBtn");
    Settle(1.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "opening the store page"), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PanelRatingTest, TheFourthStarRatesWithoutTheReviewAndHidesSooner) {
    Build();
    Win();
    Click("Star4");
    // Rate is locked until the fill ends, so the test waits 0.5 s before tapping it.
    EXPECT_FALSE(Rating()._btnRate->interactable()) << "while the stars fill";
    Settle(0.5);
    EXPECT_EQ(Stars(), (std::vector<std::string>{"icon_star_gold", "icon_star_gold", "icon_star_gold", "icon_star_gold",
                                                 "icon_star_silver"}));
    EXPECT_TRUE(Rating()._btnRate->interactable());
    Click("RateBtn");
    // Still shown at 0.7 s and gone by 0.9 s, which is sooner than the one second after a review
    // request.
    Settle(0.7);
    EXPECT_TRUE(Shown());
    Settle(0.2);
    EXPECT_FALSE(Shown());
    // Four stars record the answer in the preferences but open no store page.
    EXPECT_EQ(engine::Application::lastOpenedURL(), "");
    EXPECT_EQ(engine::Preferences::GetInt(PanelRating::kShowRateKey), 1);
}

TEST_F(PanelRatingTest, LaterOnlyHidesSoTheNextWinAsksAgainWithTheSameStars) {
    Build();
    Win();
    Click("Star2");
    Settle(0.5);
    Click("LaterBtn");
    EXPECT_FALSE(Shown());
    Win();
    EXPECT_TRUE(Shown());
    // The tap on the second star left the count at 1, and the second showing must not fill the
    // stars afresh.
    EXPECT_EQ(Rating()._rateCount, 1) << "wired and filled only on the first showing";
    // A fresh prompt shows five gold stars, so a silver fifth one proves that the earlier choice
    // was kept.
    EXPECT_EQ(Stars()[4], "icon_star_silver");
}

TEST_F(PanelRatingTest, NeverHidesAndIsRemembered) {
    Build();
    Win();
    Click("NeverBtn");
    EXPECT_FALSE(Shown());
    // The win panel is fully in, which is when the prompt would otherwise appear, so only the
    // remembered answer keeps it hidden.
    Rating().CheckShow();
    EXPECT_FALSE(Shown());
}

} // namespace
