// The advertising of a free app as a player meets it, played headless over the desktop ad network
// with every load filled: the app-open ad from the second start on, the banner on the menu, an
// interstitial on Battle, each impression written to the analytics file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/platform/Application.h"
#include "support/HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

class AdsFlowTest : public HeadlessRun {
protected:
    AdsFlowTest() {
        seed = 21;
        adsFill = 1.0;
    }

    // One start of the game on the same data folder as the starts before it.
    nlohmann::json Play(double seconds, const std::string& script = "", std::optional<int> level = std::nullopt) {
        return HeadlessRun::Play(Options(seconds, level), script).state;
    }
};

TEST_F(AdsFlowTest, FromTheSecondStartAnAppOpenAdThenTheMenuBannerAndAnInterstitialOnBattle) {
    nlohmann::json state = Play(2.0, "", 1); // a first start that also completes the tutorial
    EXPECT_EQ(state["ads"]["onScreen"], "none") << "no app-open ad on the first start";

    state = Play(7.0);
    EXPECT_EQ(state["ads"]["onScreen"], "appOpen") << "the loading scene waited 6 s and asked for it";

    state = Play(10.5);
    EXPECT_EQ(state["ads"]["onScreen"], "none") << "closed after its countdown";
    EXPECT_TRUE(state["ads"]["bannerOnScreen"]) << "the menu shows the banner";

    state = Play(12.5, "11.0 click BattleBtn\n");
    EXPECT_EQ(state["ads"]["onScreen"], "interstitial");
    EXPECT_FALSE(state["ads"]["_isCanShowAOAWhenBackToGame"]) << "its return to the game shows no app-open ad";

    std::ifstream events(folder / "data" / "analytics.jsonl");
    int inter = 0, banner = 0;
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line); // never a torn line
        if (event.value("event", "") != "ad_impression") continue;
        const nlohmann::json& p = event["params"];
        EXPECT_EQ(p.size(), 6u) << line;
        EXPECT_EQ(p["currency"], "USD");
        EXPECT_TRUE(p["value"].is_number());
        inter += p["ad_format"] == "INTER";
        banner += p["ad_format"] == "BANNER";
    }
    EXPECT_EQ(inter, 1);
    EXPECT_GE(banner, 1);
}

// A full-screen ad sends the game to the background, and a pause marks a begun tutorial complete:
// an interstitial on the tutorial's Battle press used to end the tutorial there.
TEST_F(AdsFlowTest, TheTutorialRunsFreeOfInterstitials) {
    const nlohmann::json state = Play(8.0, "4.6 click BtnTap\n"
                                           "5.0 click BattleBtnRect\n"
                                           "5.6 click ButtonStardard\n"
                                           "6.2 click NextBtnSelectMode\n"
                                           "6.8 click SmgBtn\n"
                                           "7.4 click GunSlotBtn\n");
    EXPECT_EQ(state["ads"]["onScreen"], "none");
    EXPECT_FALSE(state["profile"]["IsComplete"]);
    EXPECT_EQ(state["profile"]["weaponEquips"], (nlohmann::json{1, 5})) << "every tap reached the tutorial's widget";
    bool tutorial = false;
    for (const auto& panel : state["visiblePanels"]) tutorial = tutorial || panel == "TutorialPanel";
    EXPECT_TRUE(tutorial);
}

} // namespace
