/*
 * Bakes a font file into a coverage atlas once, then measures and places text from the baked glyph
 * records without touching the file again. Load must succeed first, since it is the only way to
 * get a Font. Measure and Layout walk the text the same way, from bytes to code point to glyph to
 * advance, so a measured width matches where the pen ends up in the layout.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace engine {

struct Font::Glyph {
    stbtt_packedchar packed{};
};

namespace {

constexpr unsigned kFirst = 32, kLast = 255;

// Decodes one UTF-8 sequence; malformed bytes read as '?'.
unsigned NextCodepoint(std::string_view text, size_t& i) {
    // The index moves on before any check, so malformed text still makes progress and the callers'
    // loops end.
    const auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
    // the next byte adds 0x29, giving 3 * 64 + 41 = 233.
    unsigned cp = c & (0x3F >> extra);
    while (extra-- > 0) {
        // The byte that breaks the sequence is not consumed; the next call reads it as a new
        // start.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ttf.empty()) {
        error = "cannot read the font file " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->atlas_.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    font->glyphs_.resize(kLast - kFirst + 1);
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "cannot start packing the font " + path;
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakeHeight, int(kFirst), int(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "cannot bake the font " + path;
        return nullptr;
    }
    for (size_t i = 0; i < packed.size(); ++i) font->glyphs_[i].packed = packed[i];
    stbtt_fontinfo info;
    // Metrics are scaled to a height of one pixel, so callers just multiply by their height. If
    // this fails, the defaults from the class stay.
    if (stbtt_InitFont(&info, ttf.data(), 0)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
        font->ascent_ = float(ascent) * scale;
        font->descent_ = float(descent) * scale;
    }
    return font;
}

Font::~Font() = default;

const Font::Glyph* Font::Find(unsigned cp) const {
    // The replacement lies inside the baked range, so the index below is valid for any code point.
    if (cp < kFirst || cp > kLast) cp = '?';
    return &glyphs_[cp - kFirst];
}

float Font::Measure(std::string_view text, float pixelHeight) const {
    const float scale = pixelHeight / kBakeHeight;
    float width = 0;
    for (size_t i = 0; i < text.size();) width += Find(NextCodepoint(text, i))->packed.xadvance * scale;
    return width;
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, float pixelHeight, glm::vec2 origin) const {
    const float scale = pixelHeight / kBakeHeight;
    std::vector<GlyphQuad> quads;
    float x = origin.x;
    for (size_t i = 0; i < text.size();) {
        const stbtt_packedchar& g = Find(NextCodepoint(text, i))->packed;
        // A glyph with an empty box yields no quad but still moves the pen.
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // stb's offsets are y-down from the baseline; the screen here is y-up.
            q.min = {x + g.xoff * scale, origin.y - g.yoff2 * scale};
            q.max = {x + g.xoff2 * scale, origin.y - g.yoff * scale};
            // Atlas rows run downwards, so the quad's bottom edge takes the larger row, y1.
            q.uvMin = {float(g.x0) / kAtlasSize, float(g.y1) / kAtlasSize};
            q.uvMax = {float(g.x1) / kAtlasSize, float(g.y0) / kAtlasSize};
            quads.push_back(q);
        }
        x += g.xadvance * scale;
    }
    return quads;
}

} // namespace engine
