/*
 * Switches the reported network state and checks that the panel follows it within one frame and
 * keeps taps from what lies beneath.
 */
#include "ui/PanelNoInternet.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "support/InterfaceWorld.h"

namespace {

class PanelNoInternetTest : public InterfaceWorld {
protected:
    // Reachability is shared state outside the scene, so without this reset a later test could
    // start offline.
    ~PanelNoInternetTest() override { engine::Application::Reset(); }
    // Needs a built scene, because front() on an empty result is undefined.
    PanelNoInternet& Panel() { return *engine::FindObjectsOfType<PanelNoInternet>().front(); }
};

TEST_F(PanelNoInternetTest, ShowsWhileTheNetworkIsGoneAndHidesWhenItReturns) {
    Build();
    EXPECT_FALSE(Panel()._content->activeSelf());
    struct Case {
        engine::NetworkReachability network;
        bool shown;
    };
    // The cases run in order on one scene, so the panel must also open a second time, and either
    // kind of connection must close it.
    for (Case c : {Case{engine::NetworkReachability::NotReachable, true},
                   Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, false},
                   Case{engine::NetworkReachability::NotReachable, true},
                   Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, false}}) {
        engine::Application::SetInternetReachability(c.network);
        driver.Step(1);
        EXPECT_EQ(Panel()._content->activeSelf(), c.shown) << static_cast<int>(c.network);
        EXPECT_EQ(Panel().isShow, c.shown);
    }
}

TEST_F(PanelNoInternetTest, ItsOkButtonIsAboveEverythingElse) {
    Build();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    driver.Step(1);
    Click("BattleBtnRect"); // under the panel
    EXPECT_FALSE(Profile().tutorialProfile.CheckStepDone(TutorialStepType::ClickBattle));
}

} // namespace
