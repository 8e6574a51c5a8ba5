#pragma once
// Interface pictures painted by code from recipes (content/sprites.json), so the game ships no
// image files. A recipe gives a size in pixels and a list of layers painted in order, each a shape
// with a colour:
//   { "sprites": { "NAME": { "use": "a note for designers", "size": [W, H], "border": [L, B, R, T],
//                            "layers": [ LAYER, ... ] }, ... } }
//   ("border", optional, is the edge in pixels that a sliced image keeps unstretched)
//   LAYER: { "shape": "rect",    "rect": [x0, y0, x1, y1], "radius": R (corner, optional) }
//          { "shape": "circle",  "center": [x, y], "radius": R }
//          { "shape": "line",    "from": [x, y], "to": [x, y], "width": W }   (round caps)
//          { "shape": "polygon", "points": [[x, y], ...] }                    (at least three)
//   each with "color": "#rrggbb" or "#rrggbbaa", and optionally "colorBottom" (a vertical gradient
//   over the sprite from "color" at the top to "colorBottom" at the bottom), "stroke": W (paint
//   only an outline of that width) and "erase": true (cut the shape out of what lies below).
// Coordinates are pixels with the origin at the bottom-left and y up. Edges are anti-aliased.
//
// Loading checks every recipe and reports each fault with the file, the JSON path and the reason;
// faulty sprites are left out and the rest load. Pictures are painted on first request and kept.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // 4 bytes per pixel; row 0 is the bottom row
    glm::vec4 border{0.0f};          // left, bottom, right, top in pixels: the part a sliced image keeps
    glm::vec4 Pixel(int x, int y) const; // colour in [0, 1]
};

struct SpriteError {
    std::string file;
    std::string path;   // JSON path, for example "sprites.ui_hp_red.layers[1].color"
    std::string reason;
    std::string ToString() const { return file + ": " + (path.empty() ? "" : path + ": ") + reason; }
};

class SpriteLibrary {
public:
    // Reads a recipe file. A file that cannot be read or parsed gives no library and one error.
    static std::optional<SpriteLibrary> Load(const std::string& path, std::vector<SpriteError>& errors);
    // Reads recipes from JSON text; `file` names it in errors.
    static SpriteLibrary Parse(const nlohmann::json& document, const std::string& file, std::vector<SpriteError>& errors);

    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The painted picture, or null for a name without a (valid) recipe.
    const SpriteImage* Get(std::string_view name);

    struct Layer;
    struct Recipe;

private:
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::map<std::string, SpriteImage, std::less<>> painted_;
};

struct SpriteLibrary::Layer {
    enum class Shape { Rect, Circle, Line, Polygon } shape = Shape::Rect;
    std::vector<glm::vec2> points; // rect: two corners; circle: centre; line: ends; polygon: vertices
    float radius = 0.0f;           // rect corners, circle
    float width = 0.0f;            // line
    float stroke = 0.0f;           // 0 fills the shape
    bool erase = false;
    glm::vec4 color{1.0f};
    std::optional<glm::vec4> colorBottom;
};

struct SpriteLibrary::Recipe {
    int width = 0, height = 0;
    glm::vec4 border{0.0f};
    std::vector<Layer> layers;
};

} // namespace engine
