#pragma once
// A TrueType font baked once into an 8-bit coverage atlas (stb_truetype), laid out at any pixel
// height by scaling the baked glyphs. Covers printable ASCII and Latin-1; other characters show
// as '?'. CPU only: measuring works headless; the painter uploads the atlas when it draws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One glyph quad: screen rectangle (origin bottom-left, y up) and atlas texture coordinates.
struct GlyphQuad {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{0};
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null with `error` naming the file when it cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    // Width in pixels of a single line of UTF-8 text at `pixelHeight`.
    float Measure(std::string_view text, float pixelHeight) const;
    // Quads for a line of text whose baseline starts at `origin`.
    std::vector<GlyphQuad> Layout(std::string_view text, float pixelHeight, glm::vec2 origin) const;
    float Ascent(float pixelHeight) const { return ascent_ * pixelHeight; }   // above the baseline
    float Descent(float pixelHeight) const { return descent_ * pixelHeight; } // below (negative)

    int atlasSize() const { return kAtlasSize; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }

private:
    Font() = default;
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeHeight = 56.0f;
    struct Glyph;
    const Glyph* Find(unsigned codepoint) const;

    std::vector<unsigned char> atlas_;
    std::vector<Glyph> glyphs_; // index = codepoint - 32 for 32..255
    float ascent_ = 0.8f, descent_ = -0.2f; // per pixel of height
};

} // namespace engine
