/*
 * Samples the black fade over a freshly built scene, stepping time with Settle and reading the
 * image's alpha and enabled flag. Full black still holds at 1.9 s, is thinning by 2.1 s and is
 * gone by 2.4 s, when the image must be disabled too.
 */
#include "ui/FadeBackground.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/InterfaceWorld.h"

namespace {

class FadeBackgroundTest : public InterfaceWorld {
protected:
    FadeBackground& Fade() { return *Ui().fadeBackground; }
    engine::Image& Image() { return *Fade().BgChangeScene; }
};

TEST_F(FadeBackgroundTest, TheMainSceneOpensWithTwoSecondsOfBlackAndAShortFade) {
    Build(true, false);
    EXPECT_TRUE(Image().enabled());
    EXPECT_EQ(Image().alpha(), 1.0f);
    Settle(1.9);
    EXPECT_EQ(Image().alpha(), 1.0f);
    Settle(0.2);
    EXPECT_LT(Image().alpha(), 1.0f);
    Settle(0.3);
    EXPECT_FALSE(Image().enabled()) << "a cleared fade takes no touches";
    EXPECT_FALSE(Fade().tween.IsActive());
}

TEST_F(FadeBackgroundTest, AFadeAskedForWhileOneRunsChangesNothing) {
    Build(true, false);
    Settle(2.2); // the first fade is part way to clear
    const float partway = Image().alpha();
    ASSERT_LT(partway, 1.0f);
    Fade().BgChangeSceneFace();
    // No frame is stepped between the two readings, so exact equality is fair: a difference could
    // only come from the call itself.
    EXPECT_EQ(Image().alpha(), partway) << "not blackened again";
    Settle(0.4);
    EXPECT_FALSE(Image().enabled()) << "the first fade ends on its own schedule";
    Fade().BgChangeSceneFace();
    EXPECT_TRUE(Image().enabled());
    EXPECT_EQ(Image().alpha(), 1.0f);
}

TEST_F(FadeBackgroundTest, AStoppedGameClockDoesNotHoldTheFade) {
    Build(true, false);
    engine::Time::SetTimeScale(0.0f);  // the pause panel's frozen battle
    Settle(2.5);
    // The result is taken while the clock stands still, and the shared time scale is restored
    // before the check.
    const bool cleared = !Image().enabled();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(cleared) << "the fade runs on unscaled time";
}

} // namespace
