/*
 * Checks the sprite library, which paints pictures from JSON recipes of layered shapes. One table
 * paints small sprites and samples pixels, another feeds bad recipes and checks the file, path and
 * reason of the error. The last tests cover files that fail to load and the shipped content. An
 * error costs only the sprite it belongs to: Parse still returns a library with the others, while
 * Load returns no library when the file itself cannot be read or parsed.
 */
#include "engine/ui/SpriteLibrary.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::SpriteError;
using engine::SpriteImage;
using engine::SpriteLibrary;
using nlohmann::json;

namespace {

// Paints one 40x40 sprite from the given layers.
SpriteImage PaintOne(const json& layers) {
    std::vector<SpriteError> errors;
    SpriteLibrary lib = SpriteLibrary::Parse(json{{"sprites", {{"s", {{"size", {40, 40}}, {"layers", layers}}}}}}, "t.json", errors);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    const SpriteImage* img = lib.Get("s");
    // The picture is returned as a copy because lib ends with this function. A sprite that failed
    // comes back empty, and the width check in the table test then stops before any pixel is read.
    return img ? *img : SpriteImage{};
}

struct PixelCase {
    const char* name;
    const char* layers; // JSON
    // Pairs of pixel position and expected RGBA from 0 to 1. Row 0 is the bottom row.
    std::vector<std::pair<glm::ivec2, glm::vec4>> pixels;
};
[[maybe_unused]] void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }
class SpritePaint : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SpritePaint, PaintsTheShapes) {
    const SpriteImage img = PaintOne(json::parse(GetParam().layers));
    ASSERT_EQ(img.width, 40);
    // One byte for each of the four channels, which also fixes the height at 40 before pixels are
    // read.
    ASSERT_EQ(img.rgba.size(), 40u * 40u * 4u);
    for (const auto& [at, expected] : GetParam().pixels) {
        const glm::vec4 got = img.Pixel(at.x, at.y);
        // Colour is straight (not premultiplied): a clear pixel's colour does not matter.
        for (int c = expected.a > 0.0f ? 0 : 3; c < 4; ++c) EXPECT_NEAR(got[c], expected[c], 0.01f) << "pixel " << at.x << "," << at.y << " channel " << c;
    }
}

const glm::vec4 kClear{0, 0, 0, 0}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Colour #ff000080 has alpha 128 / 255 = 0.502, so over blue it leaves 0.502 red and 0.498 blue,
// fully opaque. Pixel (35, 20) begins 15 units from the centre and is still red, so a stroke of 4
// reaches outside the radius of 15. The gradient is taken at pixel centres: row 39 is at 39.5 /
// 40, almost pure red. The triangle holds points with x + y below 40, which leaves (30, 20) clear.
INSTANTIATE_TEST_SUITE_P(
    Table, SpritePaint,
    ::testing::Values(
        PixelCase{"circle_inside_outside_and_a_soft_edge",
                  R"([{"shape": "circle", "center": [20, 20], "radius": 10, "color": "#ff0000"}])",
                  {{{20, 20}, kRed}, {{2, 2}, kClear}, {{20, 35}, kClear}}},
        PixelCase{"row_zero_is_the_bottom",
                  R"([{"shape": "rect", "rect": [0, 0, 40, 10], "color": "#0000ff"}])",
                  {{{5, 2}, kBlue}, {{5, 37}, kClear}}},
        PixelCase{"rounded_corners_are_cut",
                  R"([{"shape": "rect", "rect": [0, 0, 40, 40], "radius": 12, "color": "#ff0000"}])",
                  {{{0, 0}, kClear}, {{39, 39}, kClear}, {{20, 0}, kRed}, {{0, 20}, kRed}}},
        PixelCase{"stroke_leaves_the_inside_empty",
                  R"([{"shape": "circle", "center": [20, 20], "radius": 15, "stroke": 4, "color": "#ff0000"}])",
                  {{{20, 20}, kClear}, {{35, 20}, kRed}}},
        PixelCase{"erase_cuts_a_hole",
                  R"([{"shape": "rect", "rect": [0, 0, 40, 40], "color": "#ff0000"},
                      {"shape": "circle", "center": [20, 20], "radius": 6, "color": "#000000", "erase": true}])",
                  {{{20, 20}, kClear}, {{2, 2}, kRed}}},
        PixelCase{"later_layers_cover_earlier_ones_and_alpha_blends",
                  R"([{"shape": "rect", "rect": [0, 0, 40, 40], "color": "#0000ff"},
                      {"shape": "rect", "rect": [0, 0, 20, 40], "color": "#ff000080"}])",
                  {{{5, 5}, {0.502f, 0, 0.498f, 1}}, {{30, 5}, kBlue}}},
        PixelCase{"gradient_runs_from_top_to_bottom",
                  R"([{"shape": "rect", "rect": [0, 0, 40, 40], "color": "#ff0000", "colorBottom": "#0000ff"}])",
                  {{{5, 39}, {0.99f, 0, 0.01f, 1}}, {{5, 0}, {0.01f, 0, 0.99f, 1}}}},
        PixelCase{"polygon_and_line",
                  R"([{"shape": "polygon", "points": [[0, 0], [40, 0], [0, 40]], "color": "#ff0000"},
                      {"shape": "line", "from": [30, 30], "to": [38, 38], "width": 4, "color": "#0000ff"}])",
                  {{{5, 5}, kRed}, {{30, 20}, kClear}, {{34, 34}, kBlue}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST takes no parameter. The rectangle ends at x 20.5 and so covers half of pixel column
// 20, which must show as alpha 0.5 rather than being rounded to full or empty.
TEST(SpritePaint, AnEdgePixelIsPartlyCovered) {
    const SpriteImage img = PaintOne(json::parse(R"([{"shape": "rect", "rect": [0, 0, 20.5, 40], "color": "#ffffff"}])"));
    EXPECT_NEAR(img.Pixel(20, 10).a, 0.5f, 0.02f);
}

// path is compared exactly. reason is only a fragment that the message must contain, so the
// wording around it may change.
struct BadRecipe {
    const char* name;
    const char* recipe;  // JSON of one sprite named "bad"
    const char* path;
    const char* reason;
};
[[maybe_unused]] void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }
class SpriteRejects : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SpriteRejects, NamesFilePathAndReasonAndLoadsTheRest) {
    // The recipe is spliced in as text beside a valid sprite, so that the same document shows both
    // the rejection and the survival of its neighbour.
    const json doc = json::parse(std::string(R"({"sprites": {"good": {"size": [4, 4], "layers": [{"shape": "circle",
        "center": [2, 2], "radius": 2, "color": "#ffffff"}]}, "bad": )") + GetParam().recipe + "}}");
    std::vector<SpriteError> errors;
    SpriteLibrary lib = SpriteLibrary::Parse(doc, "sprites.json", errors);
    // Exactly one error is expected even where a recipe has two faults, as with a zero width and
    // no layers.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "sprites.json");
    EXPECT_EQ(errors[0].path, GetParam().path);
    EXPECT_NE(errors[0].reason.find(GetParam().reason), std::string::npos) << errors[0].reason;
    EXPECT_FALSE(lib.Has("bad"));
    EXPECT_EQ(lib.Get("bad"), nullptr);
    EXPECT_NE(lib.Get("good"), nullptr);
}

// Size is judged before border, and border before layers: the first two cases and the border case
// also have empty layers, yet report only their own fault. The border asks for 2 + 3 = 5 of a
// width of 4. "#12345g" has the right length but a digit that is not hexadecimal. A layer without
// a required key is reported at the layer's own path, while a bad value is reported at its key.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteRejects,
    ::testing::Values(
        BadRecipe{"zero_width", R"({"size": [0, 4], "layers": []})", "sprites.bad.size", "whole pixels"},
        BadRecipe{"too_wide", R"({"size": [4000, 4], "layers": []})", "sprites.bad.size", "1024"},
        BadRecipe{"no_layers", R"({"size": [4, 4], "layers": []})", "sprites.bad.layers", "at least one"},
        BadRecipe{"border_wider_than_the_size", R"({"size": [4, 4], "border": [2, 0, 3, 0], "layers": []})", "sprites.bad.border", "fitting in the size"},
        BadRecipe{"unknown_shape", R"({"size": [4, 4], "layers": [{"shape": "blob", "color": "#fff000"}]})", "sprites.bad.layers[0].shape", "not a shape"},
        BadRecipe{"colour_by_name", R"({"size": [4, 4], "layers": [{"shape": "circle", "center": [1, 1], "radius": 1, "color": "red"}]})",
                  "sprites.bad.layers[0].color", "#rrggbb"},
        BadRecipe{"colour_not_hex", R"({"size": [4, 4], "layers": [{"shape": "circle", "center": [1, 1], "radius": 1, "color": "#12345g"}]})",
                  "sprites.bad.layers[0].color", "#rrggbb"},
        BadRecipe{"circle_without_radius", R"({"size": [4, 4], "layers": [{"shape": "circle", "center": [1, 1], "color": "#123456"}]})",
                  "sprites.bad.layers[0]", "'radius' is missing"},
        BadRecipe{"line_point_of_one_number", R"({"size": [4, 4], "layers": [{"shape": "line", "from": [1], "to": [2, 2], "width": 1, "color": "#123456"}]})",
                  "sprites.bad.layers[0].from", "[x, y]"},
        BadRecipe{"polygon_of_two_points", R"({"size": [4, 4], "layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]], "color": "#123456"}]})",
                  "sprites.bad.layers[0].points", "three"},
        BadRecipe{"negative_stroke", R"({"size": [4, 4], "layers": [{"shape": "rect", "rect": [0, 0, 4, 4], "stroke": -1, "color": "#123456"}]})",
                  "sprites.bad.layers[0].stroke", "at least 0"}),
                         testsupport::CaseName());

TEST(SpriteLibrary, AFileThatCannotBeReadOrParsedIsOneError) {
    std::vector<SpriteError> errors;
    EXPECT_FALSE(SpriteLibrary::Load("/nonexistent/sprites.json", errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("/nonexistent/sprites.json: cannot be read"), std::string::npos);

    const TempFolder folder("sprites");
    const std::string path = (folder / "broken_sprites.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. The text stops after the colon, so it is readable but not valid
    // JSON.
    std::ofstream(path) << "{ \"sprites\": ";
    // The first failure's error is still in the list and would spoil the count of one below.
    errors.clear();
    EXPECT_FALSE(SpriteLibrary::Load(path, errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].reason.find("not valid JSON"), std::string::npos);
}

// Every picture the game's sprite collection names has a recipe, and every recipe paints.
TEST(ShippedSprites, CoverTheSpriteCollectionAndAllPaint) {
    const char* dir = std::getenv("PRECINCT_CONTENT_DIR");
    // Stops here because building a std::string from a null pointer is undefined.
    ASSERT_NE(dir, nullptr) << "the tests run with PRECINCT_CONTENT_DIR set to content/";
    std::vector<SpriteError> errors;
    auto lib = SpriteLibrary::Load(std::string(dir) + "/sprites.json", errors);
    ASSERT_TRUE(lib.has_value());
    // Reports recipe errors one by one without ending the test, so a single run lists them
    // together.
    for (const SpriteError& e : errors) ADD_FAILURE() << e.ToString();

    std::ifstream in(std::string(dir) + "/SpriteCollection.json");
    ASSERT_TRUE(in) << "SpriteCollection.json is missing";
    const json collection = json::parse(in);
    // A std::function, because the lambda has to call itself through a name. It walks the
    // collection to any depth and extends the path on the way, for example
    // SpriteCollection.icons[0], so that a failure says where the name stands.
    std::function<void(const json&, const std::string&)> check = [&](const json& v, const std::string& path) {
        // Empty strings are skipped, as are numbers, booleans and nulls. Object keys are used for
        // the path but not looked up as sprites.
        if (v.is_string() && !v.get<std::string>().empty()) { EXPECT_TRUE(lib->Has(v.get<std::string>())) << path << " names " << v; }
        if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i) check(v[i], path + "[" + std::to_string(i) + "]");
        if (v.is_object())
            for (const auto& [k, item] : v.items()) check(item, path + "." + k);
    };
    check(collection, "SpriteCollection");

    for (const std::string& name : lib->Names()) {
        const SpriteImage* img = lib->Get(name);
        ASSERT_NE(img, nullptr) << name;
        bool anyVisible = false;
        // Starts at byte 3 and steps by 4 to read only the alpha channel, stopping at the first
        // pixel that is not fully clear.
        for (size_t i = 3; i < img->rgba.size() && !anyVisible; i += 4) anyVisible = img->rgba[i] > 0;
        EXPECT_TRUE(anyVisible) << name << " paints nothing";
    }
}

} // namespace
