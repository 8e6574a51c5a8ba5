/*
 * Turns a UiDrawList into Painter2D calls, item by item, and keeps the textures those calls need.
 * Paint sends quads to PaintQuad and texts to PaintText, and draws triangles itself. PaintQuad
 * asks TextureFor, which looks in textures_ and only on a miss goes through LoadLibrary for the
 * recipes. Those come from the PaintAhead worker or from a read on the spot, and loadTried_ is
 * shared by both so that a sprite file is loaded once. SetSpriteFile has to come before
 * PaintAhead, which does nothing without a path.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Painter2D.h"

namespace engine {

UiPainter::~UiPainter() {
    for (const auto& [name, texture] : textures_) Painter2D::DestroyTexture(texture.id);
}

void UiPainter::SetSpriteFile(std::string path) {
    if (ahead_.valid()) ahead_.wait(); // its library is of the old file
    ahead_ = {};
    spriteFile_ = std::move(path);
    // Lowering the flag lets PaintAhead or the next texture miss read the new path; left raised,
    // the library would stay empty.
    loadTried_ = false;
    library_.reset();
}

void UiPainter::PaintAhead(std::vector<std::string> names) {
    if (loadTried_ || spriteFile_.empty()) return;
    // The lambda owns its path and names and touches no member of the painter. Errors travel back
    // in Painted so that the drawing thread can log them.
    auto paint = [file = spriteFile_, names = std::move(names)] {
        Painted painted;
        painted.library = SpriteLibrary::Load(file, painted.errors);
        if (painted.library)
            for (const std::string& name : names) painted.library->Get(name);
        return painted;
    };
    try {
        ahead_ = std::async(std::launch::async, std::move(paint));
        // Raised only after async has returned: if it throws, the flag stays false and LoadLibrary
        // reads the file itself.
        loadTried_ = true;
    } catch (const std::system_error&) {
        // No worker to be had: the recipes are read at the first draw.
    }
}

void UiPainter::LoadLibrary() {
    std::vector<SpriteError> errors;
    // get() blocks until the worker is done and leaves the future invalid, so later calls skip
    // this branch, find loadTried_ raised and do nothing.
    if (ahead_.valid()) {
        Painted painted = ahead_.get();
        library_ = std::move(painted.library);
        errors = std::move(painted.errors);
    } else if (!loadTried_) {
        // Raised before the attempt, so a file that fails to load costs one read, not one per
        // missing sprite.
        loadTried_ = true;
        if (spriteFile_.empty()) Log::Warning("UI: no sprite file is set; pictures are drawn as flat colours");
        else library_ = SpriteLibrary::Load(spriteFile_, errors);
    }
    for (const SpriteError& e : errors) Log::Error(e.ToString());
}

UiPainter::Texture UiPainter::TextureFor(const std::string& sprite) {
    if (sprite.empty()) return {};
    // A cached id counts only while the painter still knows it; otherwise the picture is uploaded
    // again and the entry replaced.
    if (auto it = textures_.find(sprite); it != textures_.end() && Painter2D::GetTexture(it->second.id)) return it->second;
    LoadLibrary();
    const SpriteImage* image = library_ ? library_->Get(sprite) : nullptr;
    if (!image) {
        if (warned_.insert(sprite).second) Log::Warning("UI: there is no sprite named '" + sprite + "'");
        return {};
    }
    // The painter wants the top row first; sprites are painted bottom row first.
    std::vector<std::uint8_t> rows(image->rgba.size());
    // Four bytes per pixel. In a picture 3 rows high, source row 0 lands in row 2, row 1 stays and
    // row 2 lands in row 0.
    const size_t stride = static_cast<size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->rgba.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>((image->height - 1 - y) * stride));
    const Texture texture{Painter2D::CreateTexture(image->width, image->height, std::move(rows)),
                          glm::vec2(image->width, image->height), image->border};
    textures_[sprite] = texture;
    return texture;
}

void UiPainter::PaintQuad(const UiQuad& q) {
    const Texture tex = TextureFor(q.sprite);
    // Our texture coordinates have v up from the picture's bottom; the painter's run down.
    auto paint = [&](glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
        Painter2D::Rect(min, max, q.color, tex.id, {uvMin.x, 1.0f - uvMin.y}, {uvMax.x, 1.0f - uvMax.y});
    };
    // Without a texture tex.size is 0 and the divisions below would fail; with a zero border there
    // is nothing to keep.
    const bool slice = q.sliced && tex.id != 0 && tex.border != glm::vec4(0.0f);
    if (!slice) {
        paint(q.min, q.max, q.uvMin, q.uvMax);
        return;
    }
    // Three columns and three rows: the border keeps its size (shrunk evenly when the quad is
    // smaller than both borders), the middle stretches.
    const glm::vec2 size = q.max - q.min;
    glm::vec2 lo = glm::vec2(tex.border.x, tex.border.y) * q.unitScale;
    glm::vec2 hi = glm::vec2(tex.border.z, tex.border.w) * q.unitScale;
    // Each axis shrinks on its own. Borders of 30 and 10 on a quad 20 wide sum to 40, so they
    // become 15 and 5 and the middle column has no width.
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = lo[axis] + hi[axis];
        if (sum > size[axis] && sum > 0.0f) {
            lo[axis] *= size[axis] / sum;
            hi[axis] *= size[axis] / sum;
        }
    }
    const float xs[4] = {q.min.x, q.min.x + lo.x, q.max.x - hi.x, q.max.x};
    const float ys[4] = {q.min.y, q.min.y + lo.y, q.max.y - hi.y, q.max.y};
    // The same cuts as fractions of the sprite, from the unscaled border: 16 pixels of a sprite 64
    // wide give 0.25. A sliced quad shows the whole sprite, so q.uvMin and q.uvMax play no part.
    const float us[4] = {0.0f, tex.border.x / tex.size.x, 1.0f - tex.border.z / tex.size.x, 1.0f};
    const float vs[4] = {0.0f, tex.border.y / tex.size.y, 1.0f - tex.border.w / tex.size.y, 1.0f};
    // Cells without width or height are skipped, such as the middle when the borders fill the
    // quad.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
                paint({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
}

std::vector<UiPainter::Line> UiPainter::LayoutText(const UiText& t) {
    std::vector<Line> lines;
    // Empty text still gives one empty line, and a trailing '\n' adds another, so the block is at
    // least one line high.
    for (size_t start = 0;;) {
        const size_t end = t.text.find('\n', start);
        lines.push_back({t.text.substr(start, end == std::string::npos ? std::string::npos : end - start)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float ascent = Painter2D::TextAscent(t.pixelSize, t.bold);
    const float lineHeight = ascent - Painter2D::TextDescent(t.pixelSize, t.bold);
    const float block = lineHeight * static_cast<float>(lines.size());
    // Relies on the order of TextAnchor: LowerCenter is 7, which gives column 1 and row 2.
    const int column = static_cast<int>(t.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(t.alignment) / 3;    // upper, middle, lower
    // The upper edge of the whole block. For a box from 0 to 100 and a block of 40, upper gives
    // 100, middle 70 and lower 40.
    const float top = row == 0 ? t.max.y : (row == 1 ? (t.min.y + t.max.y + block) * 0.5f : t.min.y + block);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float width = Painter2D::MeasureText(lines[i].text, t.pixelSize, t.bold);
        lines[i].x = column == 0 ? t.min.x : (column == 1 ? (t.min.x + t.max.x - width) * 0.5f : t.max.x - width);
        lines[i].baseline = top - ascent - lineHeight * static_cast<float>(i);
    }
    return lines;
}

void UiPainter::PaintText(const UiText& t) {
    for (const Line& line : LayoutText(t)) Painter2D::Text(line.text, t.pixelSize, {line.x, line.baseline}, t.color, t.bold);
}

void UiPainter::Paint(const UiDrawList& list) {
    if (!Painter2D::recording()) return;
    for (const UiDrawItem& item : list.items) {
        if (const auto* q = std::get_if<UiQuad>(&item)) {
            PaintQuad(*q);
        } else if (const auto* t = std::get_if<UiText>(&item)) {
            PaintText(*t);
        } else if (const auto* tri = std::get_if<UiTriangles>(&item)) {
            // The bound leaves out one or two vertices at the end that make no full triangle.
            for (size_t i = 0; i + 2 < tri->vertices.size(); i += 3) {
                // Quad takes four corners, so the third is repeated to fold it into a triangle.
                const glm::vec2 corners[4] = {tri->vertices[i], tri->vertices[i + 1], tri->vertices[i + 2], tri->vertices[i + 2]};
                Painter2D::Quad(corners, tri->color);
            }
        }
    }
}

} // namespace engine
