/*
 * Records 2D shapes and text as one list of triangles cut into batches, and owns the textures and
 * fonts they use, all in a single shared state. Rectangles, quads and glyphs end up in
 * AddTriangles, which extends the last batch or opens a new one under the current clip. While
 * recording is off nothing is added to these lists, but textures, clips and text measuring still
 * work. Clearing a frame keeps textures and fonts; a reset drops them too. The state has no lock,
 * so callers must keep to one thread; workers only load font files.
 */
#include "engine/render/Painter2D.h"

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// What a load hands back: the font, or the reason there is none, so that the warning is logged by
// the thread that asks for the font and not by the worker.
struct LoadedFont {
    std::unique_ptr<Font> font;
    std::string error;
};

// One slot per weight, regular at 0 and bold at 1. `tried` stays set after a failure, so a missing
// font isn't read again at every text.
struct FontSlot {
    bool tried = false;
    std::future<LoadedFont> loading; // LoadFontsAhead's worker, until the first text takes its font
    std::unique_ptr<Font> font;
    int texture = 0;
};

struct PainterState {
    bool recording = false;
    int nextTexture = 1;
    std::map<int, PaintTexture> textures;
    std::vector<PaintVertex> vertices;
    std::vector<PaintBatch> batches;
    std::vector<glm::ivec4> clips;
    FontSlot fonts[2];
    std::string fontFolder;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
PainterState& State() {
    static PainterState state;
    return state;
}

// A width of -1 means no clip, unlike a width of 0, which is a clip that lets nothing through.
glm::ivec4 CurrentClip() {
    const auto& clips = State().clips;
    return clips.empty() ? glm::ivec4(0, 0, -1, -1) : clips.back();
}

// Rough metrics when no font file can be read: the layout still gets plausible sizes.
constexpr float kFallbackAdvance = 0.55f;

} // namespace

int Painter2D::CreateTexture(int width, int height, std::vector<std::uint8_t> rgba) {
    PainterState& s = State();
    // Ids only count up until Reset, so the id of a destroyed texture finds nothing instead of a
    // newer picture.
    const int id = s.nextTexture++;
    PaintTexture& t = s.textures[id];
    t.width = width;
    t.height = height;
    t.pixels = std::move(rgba);
    // The buffer is made to match the size: 2 by 2 pixels need 16 bytes, with missing bytes filled
    // with zeros and extra ones cut off. Negative sides count as 0.
    t.pixels.resize(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
    return id;
}

void Painter2D::UpdateTexture(int id, std::vector<std::uint8_t> rgba) {
    auto it = State().textures.find(id);
    if (it == State().textures.end()) return;
    PaintTexture& t = it->second;
    t.pixels = std::move(rgba);
    // The size given at creation stays, so the new pixels must have the same width and height.
    t.pixels.resize(size_t(t.width) * size_t(t.height) * (t.alphaOnly ? 1 : 4));
    ++t.version;
}

void Painter2D::DestroyTexture(int id) { State().textures.erase(id); }

// The pointer stays good while other textures come and go, as std::map doesn't move its entries;
// it ends with this texture or a Reset.
const PaintTexture* Painter2D::GetTexture(int id) {
    auto it = State().textures.find(id);
    return it == State().textures.end() ? nullptr : &it->second;
}

void Painter2D::AddTriangles(const PaintVertex* v, int count, int texture) {
    PainterState& s = State();
    const glm::ivec4 clip = CurrentClip();
    // Only the last batch may grow, since joining an earlier one would change the drawing order.
    // Two plain rectangles in a row make one batch of 12 vertices; a textured one between them
    // makes three batches.
    if (s.batches.empty() || s.batches.back().texture != texture || s.batches.back().clip != clip)
        s.batches.push_back({texture, clip, int(s.vertices.size()), 0});
    s.vertices.insert(s.vertices.end(), v, v + count);
    s.batches.back().count += count;
}

void Painter2D::Rect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, int texture,
                     const glm::vec2& uvMin, const glm::vec2& uvMax) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Quad(corners, color, texture, uvMin, uvMax);
}

void Painter2D::Quad(const glm::vec2 c[4], const glm::vec4& color, int texture, const glm::vec2& uvMin,
                     const glm::vec2& uvMax) {
    // Leaving here when fully transparent also keeps an invisible shape from splitting a batch.
    if (!State().recording || color.a <= 0.0f) return;
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    // There is no index list, so the corners on the shared diagonal, 0 and 2, are stored twice.
    const PaintVertex v[6] = {{c[0], uv[0], color}, {c[1], uv[1], color}, {c[2], uv[2], color},
                              {c[0], uv[0], color}, {c[2], uv[2], color}, {c[3], uv[3], color}};
    AddTriangles(v, 6, texture);
}

void Painter2D::Triangles(const std::vector<glm::vec2>& corners, const glm::vec4& color) {
    if (!State().recording || color.a <= 0.0f || corners.size() < 3) return;
    std::vector<PaintVertex> v;
    v.reserve(corners.size());
    // Corners left over after the last whole triangle are dropped: 7 corners give 6 vertices.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) v.push_back({corners[i + k], {0, 0}, color});
    AddTriangles(v.data(), int(v.size()), 0);
}

void Painter2D::SetFontFolder(std::string folder) { State().fontFolder = std::move(folder); }

std::string Painter2D::FontPath(bool bold) {
    const std::string system = bold ? Font::kBoldPath : Font::kDefaultPath;
    const std::string own = State().fontFolder.empty() ? std::string()
                            : (std::filesystem::path(State().fontFolder) / std::filesystem::path(system).filename()).string();
    // With an error code, a path that can't be examined counts as no file and the system font is
    // used; the other form would throw.
    std::error_code ec;
    return !own.empty() && std::filesystem::is_regular_file(own, ec) ? own : system;
}

void Painter2D::LoadFontsAhead() {
    for (bool bold : {false, true}) {
        FontSlot& slot = State().fonts[bold ? 1 : 0];
        if (slot.tried) continue;
        try {
            // The path is worked out here, before the worker starts, so the worker never touches
            // the shared state.
            slot.loading = std::async(std::launch::async, [path = FontPath(bold)] {
                LoadedFont loaded;
                loaded.font = Font::Load(path, loaded.error);
                return loaded;
            });
            // Set only once the worker exists; after an exception the slot still counts as
            // untried, and FontFor loads the font itself.
            slot.tried = true;
        } catch (const std::system_error&) {
            // No worker to be had: the font loads at its first text.
        }
    }
}

const Font* Painter2D::FontFor(bool bold) {
    FontSlot& slot = State().fonts[bold ? 1 : 0];
    LoadedFont loaded;
    if (slot.loading.valid()) {
        // Waits for the worker if it is still busy. get() leaves the future invalid, so later
        // calls go to the last branch.
        loaded = slot.loading.get();
    } else if (!slot.tried) {
        slot.tried = true;
        loaded.font = Font::Load(FontPath(bold), loaded.error);
    } else {
        return slot.font.get();
    }
    slot.font = std::move(loaded.font);
    // Reached once per load, so a missing font is reported once and not at every text.
    if (!slot.font) Log::Warning("Painter2D: " + loaded.error + "; texts are not drawn");
    return slot.font.get();
}

int Painter2D::FontTexture(bool bold) {
    FontSlot& slot = State().fonts[bold ? 1 : 0];
    const Font* font = FontFor(bold);
    if (!font) return 0;
    // Also makes the atlas texture anew if someone destroyed it by its id.
    if (!slot.texture || !GetTexture(slot.texture)) {
        PainterState& s = State();
        slot.texture = s.nextTexture++;
        PaintTexture& t = s.textures[slot.texture];
        t.width = t.height = font->atlasSize();
        t.alphaOnly = true;
        t.pixels = font->atlas();
    }
    return slot.texture;
}

void Painter2D::Text(std::string_view text, float pixelHeight, const glm::vec2& origin, const glm::vec4& color,
                     bool bold) {
    if (!State().recording || text.empty() || color.a <= 0.0f) return;
    const Font* font = FontFor(bold);
    if (!font) return;
    const int texture = FontTexture(bold);
    // All glyphs share one texture and clip, so a line of text fits in one batch.
    for (const GlyphQuad& g : font->Layout(text, pixelHeight, origin)) Rect(g.min, g.max, color, texture, g.uvMin, g.uvMax);
}

float Painter2D::MeasureText(std::string_view text, float pixelHeight, bool bold) {
    if (const Font* font = FontFor(bold)) return font->Measure(text, pixelHeight);
    // Ten ASCII letters at 20 pixels measure 110.
    return float(text.size()) * pixelHeight * kFallbackAdvance;
}

float Painter2D::TextAscent(float pixelHeight, bool bold) {
    const Font* font = FontFor(bold);
    // At 20 pixels the fallback gives 16 above the baseline and, in TextDescent, -4 below it.
    return font ? font->Ascent(pixelHeight) : 0.8f * pixelHeight;
}

float Painter2D::TextDescent(float pixelHeight, bool bold) {
    const Font* font = FontFor(bold);
    return font ? font->Descent(pixelHeight) : -0.2f * pixelHeight;
}

void Painter2D::PushClip(const glm::vec2& min, const glm::vec2& max) {
    glm::ivec4 r(int(std::floor(min.x)), int(std::floor(min.y)), int(std::ceil(max.x - min.x)),
                 int(std::ceil(max.y - min.y)));
    const glm::ivec4 outer = CurrentClip();
    // An outer clip over x 0 to 100 and a new one over 80 to 150 leave x 80, width 20. Clips that
    // don't meet get width 0, since a negative width would switch clipping off.
    if (outer.z >= 0) {
        const int x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
        const int x1 = std::min(r.x + r.z, outer.x + outer.z), y1 = std::min(r.y + r.w, outer.y + outer.w);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    r.z = std::max(r.z, 0);
    r.w = std::max(r.w, 0);
    State().clips.push_back(r);
}

void Painter2D::PopClip() {
    // A pop without a push does nothing.
    if (!State().clips.empty()) State().clips.pop_back();
}

void Painter2D::SetRecording(bool recording) {
    State().recording = recording;
    if (!recording) ClearFrame();
}
bool Painter2D::recording() { return State().recording; }
const std::vector<PaintVertex>& Painter2D::vertices() { return State().vertices; }
const std::vector<PaintBatch>& Painter2D::batches() { return State().batches; }

void Painter2D::ClearFrame() {
    State().vertices.clear();
    State().batches.clear();
    // A clip left pushed by mistake ends with its frame.
    State().clips.clear();
}

// Ids start at 1 again, so none from before may be kept. Waits for a font still loading, as
// dropping a std::async future blocks until its task ends.
void Painter2D::Reset() { State() = PainterState{}; }

} // namespace engine
