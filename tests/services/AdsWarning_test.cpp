/*
 * Checks the banner that announces a loop interstitial: true slides it in and starts a count from
 * 3 to 0, false slides it out. Text and position are read at chosen game times, so the tween
 * system has to run beside the widget.
 */
#include "services/AdsWarning.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class AdsWarningTest : public EngineTest {
protected:
    AdsWarningTest() {
        engine.AddSystem<TweenManager>();
        RectTransform* rt = RectTransform::Create("AdsWarning", Canvas::Create("Ui")->rectTransform());
        rt->SetAnchoredPosition({0, 140});
        text = rt->gameObject()->AddComponent<Text>();
        warning = rt->gameObject()->AddComponent<AdsWarning>();
        warning->_tmpContent = text;
        warning->_posShow = {0, -100, 0};
        warning->_posHide = {0, 140, 0};
        warning->_time = 0.3f;
        rect = rt;
    }
    RectTransform* rect = nullptr;
    Text* text = nullptr;
    AdsWarning* warning = nullptr;
};

TEST_F(AdsWarningTest, ItSlidesInCountsThreeToNoughtASecondApartAndSlidesOut) {
    warning->OnPrepareShowLoopIntersAds(true);
    EXPECT_EQ(text->text(), "Ads start after : 3s");
    driver.RunFor(0.4);
    // The slide takes 0.3 s, so it has ended by 0.4 s. That offset also puts the next readings at
    // 1.4, 2.4 and 3.4 s, clear of the moments when the text changes.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -100.0f);
    for (const char* line : {"Ads start after : 2s", "Ads start after : 1s", "Ads start after : 0s"}) {
        driver.RunFor(1.0);
        EXPECT_EQ(text->text(), line);
    }
    driver.RunFor(1.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 140.0f) << "back out after the count";
}

TEST_F(AdsWarningTest, FalseSlidesItOutAtOnceAndATrueRestartsTheCount) {
    warning->OnPrepareShowLoopIntersAds(true);
    driver.RunFor(1.5);
    warning->OnPrepareShowLoopIntersAds(false);
    driver.RunFor(0.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 140.0f);
    warning->OnPrepareShowLoopIntersAds(true);
    // The new count starts 1.9 s after the first, so the last reading comes 1.1 s into it. An old
    // count still running would have put lower numbers over it.
    EXPECT_EQ(text->text(), "Ads start after : 3s") << "the old count was stopped";
    driver.RunFor(1.1);
    EXPECT_EQ(text->text(), "Ads start after : 2s");
}

} // namespace
