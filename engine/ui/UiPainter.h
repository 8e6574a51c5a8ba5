#pragma once
// Hands the interface's draw list to the 2D painter of the renderer: quads with their sprites
// (painted from the recipe file on first use and kept as textures), texts aligned in their boxes,
// and triangle lists. Headless runs have no painter recording, so nothing here runs or loads.
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // The sprite recipes (content/sprites.json); read when the first sprite is drawn.
    void SetSpriteFile(std::string path);
    // Reads the recipes and paints these sprites on a worker (a loading screen's wait), so their
    // first draw finds them painted; the first draw of any sprite waits for the worker. Recipe
    // errors are logged then, on this thread, as when the file is read at the first draw. Does
    // nothing once the recipes are read or being read, or with no sprite file.
    void PaintAhead(std::vector<std::string> names);
    // Paints the list in order. A sprite without a recipe is drawn as its flat colour, with one
    // warning naming it.
    void Paint(const UiDrawList& list);

    // Text lines' baselines for a text item (exposed for tests): one per '\n'-separated line.
    struct Line {
        std::string text;
        float x = 0, baseline = 0;
    };
    static std::vector<Line> LayoutText(const UiText& text);

private:
    struct Texture {
        int id = 0;
        glm::vec2 size{0.0f};
        glm::vec4 border{0.0f};
    };
    Texture TextureFor(const std::string& sprite);
    void LoadLibrary();
    void PaintQuad(const UiQuad& q);
    void PaintText(const UiText& text);

    struct Painted {
        std::optional<SpriteLibrary> library;
        std::vector<SpriteError> errors;
    };
    std::string spriteFile_;
    bool loadTried_ = false;
    std::future<Painted> ahead_; // the worker of PaintAhead until the first draw takes its library
    std::optional<SpriteLibrary> library_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::set<std::string, std::less<>> warned_;
};

} // namespace engine
