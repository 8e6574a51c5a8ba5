#include "engine/ui/UiPainter.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/Painter2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A 4x2 sprite: red bottom row, blue top row.
const char* kSprites = R"({"sprites": {"bar": {"size": [4, 2], "layers": [
    {"shape": "rect", "rect": [0, 0, 4, 1], "color": "#ff0000"},
    {"shape": "rect", "rect": [0, 1, 4, 2], "color": "#0000ff"}]}}})";

class PainterTest : public UiTest {
protected:
    PainterTest() {
        file = (folder / "painter_sprites.json").string();
        std::ofstream(file) << kSprites;
        Painter2D::Reset();
        canvas = Canvas::Create("Canvas");
        UISystem::Require().painter().SetSpriteFile(file);
    }
    ~PainterTest() override { Painter2D::Reset(); }
    TempFolder folder{"painter"};
    std::string file;
    Canvas* canvas;
};

TEST_F(PainterTest, RecordingPaintsSpritesUprightAndUnknownOnesFlat) {
    Image* bar = Element("Bar", canvas->rectTransform(), {100, 100}, {40, 20})->gameObject()->AddComponent<Image>();
    bar->SetSprite("bar");
    Image* missing = Element("Missing", canvas->rectTransform(), {300, 100}, {40, 20})->gameObject()->AddComponent<Image>();
    missing->SetSprite("nothing_of_that_name");
    LogCapture log;
    Painter2D::SetRecording(true);
    driver.Step(1);
    Painter2D::ClearFrame(); // as the renderer does at the end of each frame
    driver.Step(1);

    const auto& batches = Painter2D::batches();
    ASSERT_EQ(batches.size(), 2u);
    ASSERT_NE(batches[0].texture, 0);
    EXPECT_EQ(batches[1].texture, 0); // the unknown sprite is a flat quad
    const PaintTexture* tex = Painter2D::GetTexture(batches[0].texture);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->width, 4);
    // The painter's rows run top first: the blue row comes first.
    EXPECT_EQ(tex->pixels[2], 255);
    EXPECT_EQ(tex->pixels[0], 0);
    // The quad's bottom-left corner shows the picture's bottom-left (the painter's v = 1).
    const PaintVertex& corner = Painter2D::vertices()[static_cast<size_t>(batches[0].first)];
    EXPECT_EQ(corner.position, glm::vec2(80, 90));
    EXPECT_EQ(corner.uv, glm::vec2(0, 1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "nothing_of_that_name"), 1); // warned once, not per frame
    Painter2D::SetRecording(false);
}

TEST_F(PainterTest, HeadlessRunsBuildAndLoadNothing) {
    UISystem::Require().painter().SetSpriteFile("/nonexistent/sprites.json");
    Element("Bar", canvas->rectTransform(), {100, 100}, {40, 20})->gameObject()->AddComponent<Image>()->SetSprite("bar");
    LogCapture log;
    driver.Step(3);
    EXPECT_TRUE(Painter2D::vertices().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0); // the missing file was never read
}

// A sliced 100x60 panel picture with a 20-pixel border, drawn at several sizes.
TEST_F(PainterTest, ASlicedPictureKeepsItsBorderAndStretchesTheMiddle) {
    const std::string sliced = (folder / "sliced_sprites.json").string();
    std::ofstream(sliced) << R"({"sprites": {"panel": {"size": [100, 60], "border": [20, 20, 20, 20], "layers": [
        {"shape": "rect", "rect": [0, 0, 100, 60], "radius": 18, "color": "#336699"}]}}})";
    UISystem::Require().painter().SetSpriteFile(sliced);
    struct Case {
        glm::vec2 size;     // canvas units (= screen pixels here)
        float cornerWidth;  // expected on screen
        size_t quads;       // a panel smaller than its borders has no middle
    };
    for (Case c : {Case{{600, 300}, 20, 9}, Case{{100, 60}, 20, 9}, Case{{30, 30}, 15, 4}}) {
        SCOPED_TRACE(c.size.x);
        RectTransform* rt = Element("Panel", canvas->rectTransform(), {500, 500}, c.size);
        Image* img = rt->gameObject()->AddComponent<Image>();
        img->SetSprite("panel");
        img->SetType(Image::Type::Sliced);
        Painter2D::SetRecording(true);
        driver.Step(1);
        const auto& v = Painter2D::vertices();
        ASSERT_EQ(v.size(), c.quads * 6u); // two triangles each
        // The first quad is the lower-left corner: fixed size, the picture's corner.
        EXPECT_NEAR(v[2].position.x - v[0].position.x, c.cornerWidth, 1e-3f);
        EXPECT_NEAR(v[2].uv.x, 0.2f, 1e-4f);
        // The last quad ends at the panel's upper-right corner with the picture's.
        EXPECT_EQ(v[v.size() - 2].position, glm::vec2(500 + c.size.x / 2, 500 + c.size.y / 2));
        EXPECT_EQ(v[v.size() - 2].uv, glm::vec2(1, 0));
        Painter2D::SetRecording(false);
        World::Current().DestroyImmediate(rt->gameObject());
        driver.Step(1);
    }
}

struct TextCase {
    const char* name;
    TextAnchor alignment;
    const char* text;
    std::vector<std::string> lines; // what the layout must split the text into
};
[[maybe_unused]] void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
class TextLayout : public ::testing::TestWithParam<TextCase> {};

// The box is x 100..500, y 100..300.
TEST_P(TextLayout, AlignsEveryLineInTheBox) {
    UiText t;
    t.text = GetParam().text;
    t.min = {100, 100};
    t.max = {500, 300};
    t.pixelSize = 40;
    t.alignment = GetParam().alignment;
    const auto lines = UiPainter::LayoutText(t);
    ASSERT_EQ(lines.size(), GetParam().lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, GetParam().lines[i]) << i;
    const float ascent = Painter2D::TextAscent(40), descent = Painter2D::TextDescent(40);
    const float lineHeight = ascent - descent;
    const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = Painter2D::MeasureText(lines[i].text, 40);
        const float left = column == 0 ? 100 : (column == 1 ? 300 - w / 2 : 500 - w);
        EXPECT_NEAR(lines[i].x, left, 1e-3f) << i;
        if (i > 0) { EXPECT_NEAR(lines[i - 1].baseline - lines[i].baseline, lineHeight, 1e-3f); }
    }
    const float topOfText = lines.front().baseline + ascent;
    const float bottomOfText = lines.back().baseline + descent;
    if (row == 0) { EXPECT_NEAR(topOfText, 300, 1e-3f); }
    if (row == 1) { EXPECT_NEAR(topOfText + bottomOfText, 400, 1e-3f); }
    if (row == 2) { EXPECT_NEAR(bottomOfText, 100, 1e-3f); }
}

INSTANTIATE_TEST_SUITE_P(Table, TextLayout,
                         ::testing::Values(TextCase{"upper_left", TextAnchor::UpperLeft, "Money", {"Money"}},
                                           TextCase{"middle_centre_two_lines", TextAnchor::MiddleCenter, "Kills\n12", {"Kills", "12"}},
                                           TextCase{"lower_right_three_lines", TextAnchor::LowerRight, "a\nbb\nccc", {"a", "bb", "ccc"}},
                                           TextCase{"upper_centre_empty_line_kept", TextAnchor::UpperCenter, "Wave\n\n3", {"Wave", "", "3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
