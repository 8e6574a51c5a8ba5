/*
 * Checks the draw list the UI builds for pictures: elements are placed on a canvas, drawn into a
 * list, and its quads and texts are compared by corners, UVs, colours and sizes. Draw builds a new
 * list on each call, so a test can change a component and look again. A touch is followed by a
 * driver step before its effect on the drawing is read.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

UiDrawList Draw() {
    UiDrawList list;
    UISystem::Require().BuildDrawList(list);
    return list;
}

// min and max are screen corners, uvMin and uvMax the part of the sprite shown there. Both must
// shrink together, or the picture would be squeezed instead of cut.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    bool fromEnd;
    float amount;
    glm::vec2 min, max, uvMin, uvMax;
};
// GoogleTest finds PrintTo through the parameter's namespace and prints the case name instead of
// raw bytes.
[[maybe_unused]] void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// The image spans x 100..300, y 100..200 on screen.
TEST_P(ImageFill, ShowsTheFilledPartOfTheSprite) {
    const FillCase& c = GetParam();
    Canvas* canvas = Canvas::Create("Canvas");
    Image* img = Element("Hp", canvas->rectTransform(), {200, 150}, {200, 100})->gameObject()->AddComponent<Image>();
    img->SetSprite("PlayerHpRed");
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillFromEnd(c.fromEnd);
    img->SetFillAmount(c.amount);
    const UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const UiQuad& q = std::get<UiQuad>(list.items[0]);
    EXPECT_EQ(q.sprite, "PlayerHpRed");
    EXPECT_EQ(q.min, c.min);
    EXPECT_EQ(q.max, c.max);
    EXPECT_EQ(q.uvMin, c.uvMin);
    EXPECT_EQ(q.uvMax, c.uvMax);
}

// The sprite is 200 wide, so a quarter from the right starts at 300 - 0.25 * 200 = 250 with u from
// 0.75. Half of the 100 height from the bottom ends at y 150 with v 0.5, so v grows upwards. An
// amount of 7 is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{"full", Image::FillMethod::Horizontal, false, 1.0f, {100, 100}, {300, 200}, {0, 0}, {1, 1}},
        FillCase{"quarter_from_left", Image::FillMethod::Horizontal, false, 0.25f, {100, 100}, {150, 200}, {0, 0}, {0.25f, 1}},
        FillCase{"quarter_from_right", Image::FillMethod::Horizontal, true, 0.25f, {250, 100}, {300, 200}, {0.75f, 0}, {1, 1}},
        FillCase{"half_from_bottom", Image::FillMethod::Vertical, false, 0.5f, {100, 100}, {300, 150}, {0, 0}, {1, 0.5f}},
        FillCase{"over_one_is_full", Image::FillMethod::Vertical, true, 7.0f, {100, 100}, {300, 200}, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class ImageTest : public UiTest {};

TEST_F(ImageTest, AnEmptyFillDrawsNothing) {
    Canvas* canvas = Canvas::Create("Canvas");
    Image* img = Element("Hp", canvas->rectTransform(), {200, 150}, {200, 100})->gameObject()->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    // A negative amount counts as empty and gives no quad at all, not one of zero width.
    img->SetFillAmount(-1.0f);
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(ImageTest, DrawingFollowsTheHierarchyAndMultipliesGroupAlphas) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* panel = Element("Panel", canvas->rectTransform(), {960, 540}, {400, 400});
    panel->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* label = Element("Label", panel, {0, 0}, {100, 50});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Resume");
    text->SetFontSize(30);
    text->SetColor({1, 1, 1, 0.8f});
    Screen::SetSize(960, 540);

    const UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FLOAT_EQ(std::get<UiQuad>(list.items[0]).color.a, 0.5f);
    const UiText& t = std::get<UiText>(list.items[1]);
    EXPECT_EQ(t.text, "Resume");
    EXPECT_FLOAT_EQ(t.color.a, 0.4f);
    EXPECT_FLOAT_EQ(t.pixelSize, 15.0f); // canvas units scaled to the half-size screen
    // The label hangs on the panel's lower-left corner, canvas (760, 340). Half its size less
    // gives (710, 315), and the scale 0.5 gives (355, 157.5). Its alpha is 0.8 * 0.5 = 0.4.
    EXPECT_EQ(t.min, glm::vec2(355, 157.5f));

    panel->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Draw().items.empty()); // an invisible group draws nothing below it
}

} // namespace

namespace {
TEST_F(ImageTest, AButtonShadesItsPictureWhilePressedAndWhenLocked) {
    Canvas* canvas = Canvas::Create("Canvas");
    Button* b = MakeButton("Kick", canvas->rectTransform(), {200, 200}, {100, 100}, nullptr);
    auto shade = [] { return std::get<UiQuad>(Draw().items.at(0)).color; };
    EXPECT_EQ(shade(), glm::vec4(1, 1, 1, 1));
    Touch(1, {200, 200}, PointerPhase::Down);
    driver.Step(1);
    EXPECT_LT(shade().r, 1.0f);
    // Pressing darkens the colour and leaves the alpha alone, while locking below lowers the
    // alpha.
    EXPECT_EQ(shade().a, 1.0f);
    Touch(1, {200, 200}, PointerPhase::Up);
    driver.Step(1);
    EXPECT_EQ(shade(), glm::vec4(1, 1, 1, 1));
    b->SetInteractable(false);
    EXPECT_LT(shade().a, 1.0f);
}
} // namespace
