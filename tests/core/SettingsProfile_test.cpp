/*
 * Changes settings through SettingsProfile and checks three results: the stored preference, the
 * engine state and the announcement on the event bus. Load comes first in each test and fills the
 * fields from the store or from defaults. A second profile, loaded after the preferences restart,
 * shows what was really stored. Frame rate, canvas scale and render quality belong to the engine
 * and not to the profile, so the fixture resets them after each test.
 */
#include "core/SettingsProfile.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/events/SettingsChangedEvent.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Canvas.h"
#include "support/QuietLog.h"
#include "support/TempPreferences.h"

namespace {

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

class SettingsProfileTest : public ::testing::Test {
protected:
    ~SettingsProfileTest() override {
        engine::Application::Reset();
        engine::Canvas::SetInterfaceScale(1.0f);
        engine::RenderQuality::Reset();
    }
    QuietLog quiet;
    TempPreferences prefs;
};

TEST_F(SettingsProfileTest, EverySettingIsStoredAtOnceAndReadBackAfterARestart) {
    SettingsProfile s;
    s.Load();
    EXPECT_EQ(s.quality, QualityLevel::High);
    EXPECT_EQ(s.fps, 60);
    EXPECT_FALSE(s.leftHanded);
    EXPECT_EQ(s.uiScale, 100);
    s.SetQuality(QualityLevel::Low);
    s.SetFps(30);
    s.SetLeftHanded(true);
    // Two steps take the scale from 100 to 120, so one step is 10. No save is called here: the
    // setters themselves have to store the values.
    s.StepUiScale(2);
    prefs.Restart();
    SettingsProfile next;
    next.Load();
    EXPECT_EQ(next.quality, QualityLevel::Low);
    EXPECT_EQ(next.fps, 30);
    EXPECT_TRUE(next.leftHanded);
    EXPECT_EQ(next.uiScale, 120);
}

TEST_F(SettingsProfileTest, EachChangeTakesEffectInTheEngineAndIsAnnounced) {
    int announced = 0;
    struct Counter {
        int* n;
        void On(const SettingsChangedEvent&) { ++*n; }
    } counter{&announced};
    // The delegate keeps the address of the local counter, so it must be removed before the
    // function ends. The checks in between are EXPECTs, which do not return early and skip the
    // removal.
    EventManager::Instance().AddListener(EventDelegate<SettingsChangedEvent>::Of<&Counter::On>(&counter));
    SettingsProfile s;
    s.Load();
    s.SetFps(30);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    s.StepUiScale(-1);
    // One step down from 100 is 90 percent, which the canvas takes as the factor 0.9.
    EXPECT_FLOAT_EQ(engine::Canvas::interfaceScale(), 0.9f);
    s.SetQuality(QualityLevel::Low);
    // This is a reference to the current quality, so its values are checked before the next
    // SetQuality call.
    const engine::RenderQuality& low = engine::RenderQuality::Current();
    EXPECT_LT(low.renderScale, 1.0f);
    EXPECT_FALSE(low.shadows);
    EXPECT_LT(low.particleShare, 1.0f);
    EXPECT_LT(low.fogDistance, 1.0f);
    s.SetQuality(QualityLevel::Medium);
    EXPECT_GT(engine::RenderQuality::Current().renderScale, 0.6f);
    EXPECT_TRUE(engine::RenderQuality::Current().shadows);
    s.SetQuality(QualityLevel::High);
    EXPECT_FLOAT_EQ(engine::RenderQuality::Current().renderScale, 1.0f);
    // Five setter calls, one for the frame rate, one for the scale and three for quality, give
    // five announcements. Load adds none.
    EXPECT_EQ(announced, 5);
    EventManager::Instance().RemoveListener(EventDelegate<SettingsChangedEvent>::Of<&Counter::On>(&counter));
}

TEST_F(SettingsProfileTest, TheInterfaceScaleStaysWithinItsStepsAndAnOfferedFrameRate) {
    SettingsProfile s;
    s.Load();
    // Six steps up from 100 would reach 160 but stop at 130. Nine steps down from there would
    // reach 40 but stop at 80.
    for (int i = 0; i < 6; ++i) s.StepUiScale(1);
    EXPECT_EQ(s.uiScale, 130);
    for (int i = 0; i < 9; ++i) s.StepUiScale(-1);
    EXPECT_EQ(s.uiScale, 80);
    s.SetFps(45);
    EXPECT_EQ(s.fps, 60) << "only 30 and 60 are offered";
}

TEST_F(SettingsProfileTest, AStoredValueOutOfRangeIsLoggedAndReadAsItsDefault) {
    struct Case {
        const char* key;
        int value;
    };
    // 85 lies between the limits of 80 and 130 but is not on a step of 10, while 200 is past the
    // upper limit. Both must fall back to 100 and not to the nearest step.
    for (const Case& c : {Case{"quality", 7}, Case{"fps", 144}, Case{"left_handed", 2}, Case{"ui_scale", 85},
                          Case{"ui_scale", 200}}) {
        // Leaves one bad key in the store per round, so the logged error can only concern that key
        // and the other fields read their defaults.
        prefs.store().DeleteAll();
        prefs.store().SetInt(c.key, c.value);
        engine::LogCapture log;
        SettingsProfile s;
        s.Load();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.key)) << c.key << "=" << c.value;
        EXPECT_EQ(s.quality, QualityLevel::High);
        EXPECT_EQ(s.fps, 60);
        EXPECT_FALSE(s.leftHanded);
        EXPECT_EQ(s.uiScale, 100);
    }
}

} // namespace
