#pragma once
// The 2D drawing surface the interface paints on: coloured and textured quads and text, in screen
// pixels with the origin at the bottom-left (y up), drawn over the 3D scene in call order.
//
// Widgets call it during the frame (the canvas does so in the Render phase); the renderer draws
// what was painted at the end of the frame and starts the next frame empty. With no renderer
// (headless runs) painting is switched off and every call returns at once, while textures and text
// measuring keep working, so layout code runs the same with or without a window.
//
// Texture coordinates: (0, 0) is the first (top) row's left pixel, (1, 1) the last row's right
// pixel; `uvMin` is the coordinate at the quad's bottom-left corner and `uvMax` at its top-right,
// so the defaults show a picture upright.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

struct PaintVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

struct PaintBatch {
    int texture = 0;           // 0: plain colour
    glm::ivec4 clip{0};        // x, y, width, height in pixels; width < 0: no clip
    int first = 0, count = 0;  // vertices (triangles)
};

struct PaintTexture {
    int width = 0, height = 0;
    bool alphaOnly = false;             // one byte per pixel of coverage (the font atlas)
    std::vector<std::uint8_t> pixels;   // rows top first; RGBA unless alphaOnly
    int version = 1;                    // bumped on every change so the renderer re-uploads
};

class Painter2D {
public:
    // Textures live until destroyed; ids are never 0.
    static int CreateTexture(int width, int height, std::vector<std::uint8_t> rgba);
    static void UpdateTexture(int id, std::vector<std::uint8_t> rgba);
    static void DestroyTexture(int id);
    static const PaintTexture* GetTexture(int id);

    static void Rect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, int texture = 0,
                     const glm::vec2& uvMin = {0, 1}, const glm::vec2& uvMax = {1, 0});
    // Any four corners, counter-clockwise from the bottom-left (rotated or skewed pictures).
    static void Quad(const glm::vec2 corners[4], const glm::vec4& color, int texture = 0,
                     const glm::vec2& uvMin = {0, 1}, const glm::vec2& uvMax = {1, 0});
    // Flat triangles, three corners each (round dials, arrows).
    static void Triangles(const std::vector<glm::vec2>& corners, const glm::vec4& color);
    // One line of UTF-8 text whose baseline starts at `origin`.
    static void Text(std::string_view text, float pixelHeight, const glm::vec2& origin, const glm::vec4& color,
                     bool bold = false);
    static float MeasureText(std::string_view text, float pixelHeight, bool bold = false);
    static float TextAscent(float pixelHeight, bool bold = false);
    static float TextDescent(float pixelHeight, bool bold = false);

    // Restricts painting to a rectangle (masks, scroll views); clips nest by intersection.
    static void PushClip(const glm::vec2& min, const glm::vec2& max);
    static void PopClip();

    // A folder holding the game's own copies of the fonts (DejaVuSans.ttf, DejaVuSans-Bold.ttf), tried
    // before the system's; set before the first text is measured.
    static void SetFontFolder(std::string folder);
    // Loads the fonts (and bakes their atlases) on workers, so the first text finds them loaded; it
    // waits for them if need be. A font that cannot be loaded is logged then, as at a first text.
    static void LoadFontsAhead();

    // Renderer side.
    static void SetRecording(bool recording);
    static bool recording();
    static const std::vector<PaintVertex>& vertices();
    static const std::vector<PaintBatch>& batches();
    static void ClearFrame();
    static void Reset(); // drops textures and fonts too (tests)

private:
    static std::string FontPath(bool bold);
    static const Font* FontFor(bool bold);
    static int FontTexture(bool bold);
    static void AddTriangles(const PaintVertex* v, int count, int texture);
};

} // namespace engine
