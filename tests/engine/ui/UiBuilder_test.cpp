#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include "engine/automation/Automation.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The pieces the HUD is made of, built the short way, behave like hand-made ones.
class UiBuilderTest : public UiTest {};

TEST_F(UiBuilderTest, BuiltHudPiecesWork) {
    Canvas* canvas = Canvas::Create("Canvas");
    UIElement* hud = UiBuilder::MakePanel("GamePlayPanel", canvas->rectTransform(), true);
    RectTransform* hudRect = hud->GetComponent<RectTransform>();
    int reloads = 0;
    Button* reload = UiBuilder::MakeButton("BtnReload", hudRect, {1, 0}, {-150, 150}, {160, 160}, "ui_button_round", "R");
    reload->onClick().AddListener([&] { ++reloads; });
    Joystick* stick = UiBuilder::MakeJoystick("Movement", hudRect, {0, 0}, {300, 300}, 300);
    driver.Step(1);

    EXPECT_EQ(reload->GetComponent<RectTransform>()->worldRect().center(), glm::vec2(1770, 150));
    Tap({1770, 150}); // on the label, which does not take the tap from its button
    EXPECT_EQ(reloads, 1);

    EXPECT_EQ(Joystick::Find("Movement"), stick);
    ASSERT_TRUE(Automation::DriveStick(true, {0.5f, 0}));
    driver.Step(1);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_EQ(stick->handle()->anchoredPosition(), glm::vec2(75, 0));

    hud->SetVisibleImmediately(false); // a hidden HUD lets touches through
    EXPECT_FALSE(UISystem::IsPointerOverUI({1770, 150}));
}

} // namespace
