/*
 * Reads JSON sprite recipes into checked layer lists and rasterises them into 8-bit RGBA pictures.
 * Load parses the file and hands the document to Parse, which gives each sprite its own Checker,
 * so a recorded fault drops that sprite while the messages gather in one list. Get paints a recipe
 * when it is first asked for, running its layers in order over a float buffer, with a signed
 * distance deciding how much of each pixel a shape covers. Painting tests nothing again: it relies
 * on the readers having filled the points each shape needs.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Bounds the memory of one sprite: at 1024 by 1024 the float buffer in Paint takes 16 MiB and the
// finished picture 4 MiB.
constexpr int kMaxSide = 1024;

using Layer = SpriteLibrary::Layer;
using Recipe = SpriteLibrary::Recipe;
using nlohmann::json;

// Collects the faults of one sprite's recipe under its JSON path.
struct Checker {
    // Both references are borrowed from the caller of Parse, so a Checker must not outlive that
    // call.
    const std::string& file;
    std::vector<SpriteError>& errors;
    // Once false it stays false, which lets the readers carry on after a fault and ReadRecipe
    // decide at the end.
    bool ok = true;
    void Fail(const std::string& path, const std::string& reason) {
        errors.push_back({file, path, reason});
        ok = false;
    }
};

// "#80ff00" has three channels, so alpha keeps its starting 1 and red becomes 128 / 255, about
// 0.5.
std::optional<glm::vec4> ParseColor(const json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    glm::vec4 c{0, 0, 0, 1};
    const size_t channels = (s.size() - 1) / 2; // 3 or 4
    for (size_t i = 0; i < channels; ++i) {
        const std::string byte = s.substr(1 + 2 * i, 2);
        // Tested before std::stoi, which would accept a sign or a leading space and throw when it
        // finds no digits.
        if (!std::isxdigit(static_cast<unsigned char>(byte[0])) || !std::isxdigit(static_cast<unsigned char>(byte[1])))
            return std::nullopt;
        c[static_cast<int>(i)] = static_cast<float>(std::stoi(byte, nullptr, 16)) / 255.0f;
    }
    return c;
}

std::optional<glm::vec2> ParsePoint(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return glm::vec2(v[0].get<float>(), v[1].get<float>());
}

// On a missing or faulty value `out` is left alone, so the layer's default stands. A missing
// optional number counts as success.
bool ReadNumber(const json& layer, const char* key, const std::string& path, Checker& check, float& out, bool required) {
    if (!layer.contains(key)) {
        if (required) check.Fail(path, std::string("'") + key + "' is missing");
        return !required;
    }
    if (!layer[key].is_number() || layer[key].get<float>() < 0.0f) {
        check.Fail(path + "." + key, "must be a number of at least 0");
        return false;
    }
    out = layer[key].get<float>();
    return true;
}

bool ReadPoint(const json& layer, const char* key, const std::string& path, Checker& check, glm::vec2& out) {
    if (!layer.contains(key)) {
        check.Fail(path, std::string("'") + key + "' is missing");
        return false;
    }
    auto p = ParsePoint(layer[key]);
    if (!p) {
        check.Fail(path + "." + key, "must be [x, y]");
        return false;
    }
    out = *p;
    return true;
}

void ReadShape(const json& j, const std::string& path, Checker& check, Layer& layer) {
    // Read by hand: json::value throws when the member is there but not a text.
    const std::string shape = j.contains("shape") && j["shape"].is_string() ? j["shape"].get<std::string>() : "";
    glm::vec2 a{0}, b{0};
    if (shape == "rect") {
        layer.shape = Layer::Shape::Rect;
        const json& r = j.contains("rect") ? j["rect"] : json();
        if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](const json& n) { return n.is_number(); })) {
            check.Fail(path + ".rect", "must be [x0, y0, x1, y1]");
            return;
        }
        a = {r[0].get<float>(), r[1].get<float>()};
        b = {r[2].get<float>(), r[3].get<float>()};
        // Sorting lets the corners come in any order: [10, 2, 4, 8] becomes (4, 2) and (10, 8).
        // DistanceRect needs this, as its half size must not be negative.
        layer.points = {glm::min(a, b), glm::max(a, b)};
        ReadNumber(j, "radius", path, check, layer.radius, false);
    } else if (shape == "circle") {
        layer.shape = Layer::Shape::Circle;
        if (ReadPoint(j, "center", path, check, a)) layer.points = {a};
        ReadNumber(j, "radius", path, check, layer.radius, true);
    } else if (shape == "line") {
        layer.shape = Layer::Shape::Line;
        // Both ends must be read before points is filled. A fault in "from" stops the test, so
        // "to" is then not reported.
        if (ReadPoint(j, "from", path, check, a) && ReadPoint(j, "to", path, check, b)) layer.points = {a, b};
        ReadNumber(j, "width", path, check, layer.width, true);
    } else if (shape == "polygon") {
        layer.shape = Layer::Shape::Polygon;
        const json& pts = j.contains("points") ? j["points"] : json();
        if (!pts.is_array() || pts.size() < 3) {
            check.Fail(path + ".points", "must list at least three [x, y] points");
            return;
        }
        for (size_t i = 0; i < pts.size(); ++i) {
            auto p = ParsePoint(pts[i]);
            if (!p) {
                check.Fail(path + ".points[" + std::to_string(i) + "]", "must be [x, y]");
                return;
            }
            layer.points.push_back(*p);
        }
    } else {
        check.Fail(path + ".shape", "'" + shape + "' is not a shape (rect, circle, line, polygon)");
    }
}

// Carries on after a fault so that one load can report several. A faulty layer is still added,
// which does no harm because ReadRecipe discards the whole recipe when the check has failed.
void ReadLayer(const json& j, const std::string& path, Checker& check, Recipe& recipe) {
    if (!j.is_object()) {
        check.Fail(path, "must be an object");
        return;
    }
    Layer layer;
    ReadShape(j, path, check, layer);
    auto color = j.contains("color") ? ParseColor(j["color"]) : std::nullopt;
    if (!color) check.Fail(path + ".color", "must be \"#rrggbb\" or \"#rrggbbaa\"");
    else layer.color = *color;
    if (j.contains("colorBottom")) {
        layer.colorBottom = ParseColor(j["colorBottom"]);
        if (!layer.colorBottom) check.Fail(path + ".colorBottom", "must be \"#rrggbb\" or \"#rrggbbaa\"");
    }
    ReadNumber(j, "stroke", path, check, layer.stroke, false);
    if (j.contains("erase")) {
        if (!j["erase"].is_boolean()) check.Fail(path + ".erase", "must be true or false");
        else layer.erase = j["erase"].get<bool>();
    }
    recipe.layers.push_back(std::move(layer));
}

std::optional<Recipe> ReadRecipe(const json& j, const std::string& path, Checker& check) {
    Recipe recipe;
    const json& size = j.is_object() && j.contains("size") ? j["size"] : json();
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
        size[0].get<int>() < 1 || size[1].get<int>() < 1 || size[0].get<int>() > kMaxSide || size[1].get<int>() > kMaxSide) {
        check.Fail(path + ".size", "must be [width, height] in whole pixels from 1 to " + std::to_string(kMaxSide));
        return std::nullopt;
    }
    recipe.width = size[0].get<int>();
    recipe.height = size[1].get<int>();
    if (j.contains("border")) {
        const json& b = j["border"];
        const bool numbers = b.is_array() && b.size() == 4 &&
                             std::all_of(b.begin(), b.end(), [](const json& n) { return n.is_number() && n.get<float>() >= 0.0f; });
        // Opposite edges may meet but not overlap: on a width of 32, left 16 and right 16 pass and
        // leave no middle.
        if (!numbers || b[0].get<float>() + b[2].get<float>() > recipe.width || b[1].get<float>() + b[3].get<float>() > recipe.height) {
            check.Fail(path + ".border", "must be [left, bottom, right, top], each at least 0 and fitting in the size");
            return std::nullopt;
        }
        recipe.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    const json& layers = j.contains("layers") ? j["layers"] : json();
    if (!layers.is_array() || layers.empty()) {
        check.Fail(path + ".layers", "must list at least one layer");
        return std::nullopt;
    }
    for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], path + ".layers[" + std::to_string(i) + "]", check, recipe);
    // Faults inside layers show up only here, after every layer has been read.
    if (!check.ok) return std::nullopt;
    return recipe;
}

// --- painting: signed distances in pixels (negative inside) ---------------------------------------

float DistanceRect(glm::vec2 p, const Layer& l) {
    const glm::vec2 center = (l.points[0] + l.points[1]) * 0.5f;
    const glm::vec2 half = (l.points[1] - l.points[0]) * 0.5f;
    // The radius is capped at half the shorter side. A 10 by 4 rectangle with radius 5 uses 2, and
    // its centre then gives q = (-3, 0) and a distance of -2, the way to the nearest edge.
    const float r = std::min(l.radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - center) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float DistanceSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping to the segment's ends is what makes the caps round. A segment of no length would
    // divide by zero, so it is measured as the point `a`.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float DistancePolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Distance to the nearest edge, negative inside (even-odd rule).
    float d = DistanceSegment(p, v.back(), v.front());
    bool inside = false;
    // `j` trails `i` by one and starts at the last vertex, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, DistanceSegment(p, v[j], v[i]));
        // Counts edges crossed by a ray going right from the point. The uneven comparison counts a
        // vertex shared by two edges once, and it skips level edges, which keeps the divisor from
        // being zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float Distance(glm::vec2 p, const Layer& l) {
    float d = 0.0f;
    switch (l.shape) {
    case Layer::Shape::Rect: d = DistanceRect(p, l); break;
    case Layer::Shape::Circle: d = glm::length(p - l.points[0]) - l.radius; break;
    case Layer::Shape::Line: d = DistanceSegment(p, l.points[0], l.points[1]) - l.width * 0.5f; break;
    case Layer::Shape::Polygon: d = DistancePolygon(p, l.points); break;
    }
    // A stroke is a band centred on the outline: width 4 reaches 2 pixels inward and 2 outward.
    return l.stroke > 0.0f ? std::abs(d) - l.stroke * 0.5f : d;
}

void PaintLayer(const Layer& l, int width, int height, std::vector<glm::vec4>& pixels) {
    for (int y = 0; y < height; ++y) {
        glm::vec4 color = l.color;
        // Row 0 is the bottom, so the blend starts near colorBottom. It is sampled at row centres:
        // with height 4 the weights of the main colour run from 0.125 to 0.875.
        if (l.colorBottom) color = glm::mix(*l.colorBottom, l.color, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
        for (int x = 0; x < width; ++x) {
            // Measured from the pixel's centre, this gives a one-pixel soft edge: distance -0.5 is
            // full coverage, 0 is half and 0.5 is none.
            const float coverage = std::clamp(0.5f - Distance({x + 0.5f, y + 0.5f}, l), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            glm::vec4& dst = pixels[static_cast<size_t>(y) * width + x];
            if (l.erase) {
                // Only alpha is cut, in proportion to the layer's own alpha: an opaque eraser
                // covering half a pixel halves it.
                dst.a *= 1.0f - coverage * color.a;
                continue;
            }
            // "Over" compositing on straight (not premultiplied) colour.
            const float srcA = color.a * coverage;
            // Half-covering opaque paint over an opaque pixel gives outA = 0.5 + 1 * 0.5 = 1 and
            // an even mix of both colours. Over an empty pixel the division restores the full
            // source colour, so soft edges do not darken.
            const float outA = srcA + dst.a * (1.0f - srcA);
            const glm::vec3 rgb = outA > 0.0f ? (glm::vec3(color) * srcA + glm::vec3(dst) * dst.a * (1.0f - srcA)) / outA
                                              : glm::vec3(0.0f);
            dst = {rgb, outA};
        }
    }
}

SpriteImage Paint(const Recipe& r) {
    // Starts fully transparent and stays in floats until the end, so rounding to bytes happens
    // once and not per layer.
    std::vector<glm::vec4> pixels(static_cast<size_t>(r.width) * r.height, glm::vec4(0.0f));
    for (const Layer& l : r.layers) PaintLayer(l, r.width, r.height, pixels);
    SpriteImage img;
    img.width = r.width;
    img.height = r.height;
    img.border = r.border;
    img.rgba.resize(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            img.rgba[i * 4 + c] = static_cast<unsigned char>(std::lround(std::clamp(pixels[i][c], 0.0f, 1.0f) * 255.0f));
    return img;
}

} // namespace

glm::vec4 SpriteImage::Pixel(int x, int y) const {
    // x and y must lie inside the picture. With width 8, pixel (3, 2) starts at byte (2 * 8 + 3) *
    // 4 = 76.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

std::optional<SpriteLibrary> SpriteLibrary::Load(const std::string& path, std::vector<SpriteError>& errors) {
    std::error_code ec;
    std::ifstream in(path);
    // A directory can open as a stream on some platforms, hence the separate test. Passing `ec`
    // makes a failed lookup return false and not throw.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        errors.push_back({path, "", "cannot be read as a file"});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        errors.push_back({path, "", "is not valid JSON"});
        return std::nullopt;
    }
    // The recipe checks test each kind before reading it; a slip there must stay an error, not an abort.
    try {
        return Parse(document, path, errors);
    } catch (const std::exception& e) {
        errors.push_back({path, "", std::string("cannot be read: ") + e.what()});
        return std::nullopt;
    }
}

SpriteLibrary SpriteLibrary::Parse(const json& document, const std::string& file, std::vector<SpriteError>& errors) {
    SpriteLibrary library;
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_object()) {
        errors.push_back({file, "sprites", "must be an object of named recipes"});
        return library;
    }
    for (const auto& [name, recipe] : document["sprites"].items()) {
        // A fresh Checker per sprite resets `ok`, so one sprite's fault does not reject the next.
        Checker check{file, errors};
        if (auto r = ReadRecipe(recipe, "sprites." + name, check)) library.recipes_.emplace(name, std::move(*r));
    }
    return library;
}

bool SpriteLibrary::Has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes_) names.push_back(name);
    return names;
}

const SpriteImage* SpriteLibrary::Get(std::string_view name) {
    if (auto it = painted_.find(name); it != painted_.end()) return &it->second;
    auto recipe = recipes_.find(name);
    if (recipe == recipes_.end()) return nullptr;
    // Map entries do not move when others are added, so pointers handed out earlier stay valid as
    // more pictures are painted.
    return &painted_.emplace(std::string(name), Paint(recipe->second)).first->second;
}

} // namespace engine
