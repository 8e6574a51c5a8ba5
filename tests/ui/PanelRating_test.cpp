#include "ui/PanelRating.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/InterfaceWorld.h"
#include "ui/InAppReview.h"

namespace {

class PanelRatingTest : public InterfaceWorld {
protected:
    ~PanelRatingTest() override { engine::Application::Reset(); }
    PanelRating& Rating() { return *Ui().panelRating; }
    bool Shown() { return Rating().gameObject()->activeSelf(); }
    std::vector<std::string> Stars() {
        std::vector<std::string> sprites;
        for (engine::Button* star : Rating()._btnArray) sprites.push_back(star->GetComponent<engine::Image>()->sprite());
        return sprites;
    }
};

TEST_F(PanelRatingTest, RateWithoutAStarAsksForTheReviewAndHidesAfterOneSecond) {
    Build();
    Rating().CheckShow();
    driver.Step(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Stars(), std::vector<std::string>(5, "icon_star_gold"));
    Click("RateBtn");
    EXPECT_EQ(engine::Application::lastOpenedURL(), InAppReview::StorePage()) << "no review service: the store page";
    Settle(0.9);
    EXPECT_TRUE(Shown());
    Settle(0.2);
    EXPECT_FALSE(Shown());
    Rating().CheckShow();
    EXPECT_FALSE(Shown()) << "answered for good";
}

TEST_F(PanelRatingTest, ASecondTapOnRateWhileThePromptWaitsAsksForNoSecondReview) {
    Build();
    Rating().CheckShow();
    driver.Step(1);
    engine::LogCapture log;
    Click("RateBtn");
    Click("RateBtn");
    Settle(1.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "opening the store page"), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PanelRatingTest, TheFourthStarRatesWithoutTheReviewAndHidesSooner) {
    Build();
    Rating().CheckShow();
    driver.Step(1);
    Click("Star4");
    EXPECT_FALSE(Rating()._btnRate->interactable()) << "while the stars fill";
    Settle(0.5);
    EXPECT_EQ(Stars(), (std::vector<std::string>{"icon_star_gold", "icon_star_gold", "icon_star_gold", "icon_star_gold",
                                                 "icon_star_silver"}));
    EXPECT_TRUE(Rating()._btnRate->interactable());
    Click("RateBtn");
    Settle(0.7);
    EXPECT_TRUE(Shown());
    Settle(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Application::lastOpenedURL(), "");
    EXPECT_EQ(engine::Preferences::GetInt(PanelRating::kShowRateKey), 1);
}

TEST_F(PanelRatingTest, LaterOnlyHidesSoTheNextWinAsksAgainWithTheSameStars) {
    Build();
    Rating().CheckShow();
    driver.Step(1);
    Click("Star2");
    Settle(0.5);
    Click("LaterBtn");
    EXPECT_FALSE(Shown());
    Rating().CheckShow();
    driver.Step(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Rating()._rateCount, 1) << "wired and filled only on the first showing";
    EXPECT_EQ(Stars()[4], "icon_star_silver");
}

TEST_F(PanelRatingTest, NeverHidesAndIsRemembered) {
    Build();
    Rating().CheckShow();
    driver.Step(1);
    Click("NeverBtn");
    EXPECT_FALSE(Shown());
    Rating().CheckShow();
    EXPECT_FALSE(Shown());
}

} // namespace
