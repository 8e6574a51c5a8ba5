#pragma once
// What the interface looks like this frame, as a list for the renderer: quads (flat colour or a
// painted sprite), lines of text and triangle lists, all in screen pixels (origin bottom-left,
// y up), in drawing order (later items cover earlier ones). The canvases fill it on request;
// headless runs never ask, so they pay nothing for drawing.
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct UiQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // part of the sprite shown (fill amount cuts it)
    glm::vec4 color{1.0f};               // multiplies the sprite; alpha includes every group's alpha
    std::string sprite;                  // a name from content/sprites.json; empty for a flat colour
    // Sliced: the sprite's border (from its recipe) keeps its size, drawn at `unitScale` screen
    // pixels per sprite pixel, and only the middle stretches.
    bool sliced = false;
    glm::vec2 unitScale{1.0f};
};

struct UiText {
    std::string text;                    // UTF-8, one line or several separated by '\n'
    glm::vec2 min{0.0f}, max{0.0f};      // the box the text is aligned in
    float pixelSize = 32.0f;             // line height in screen pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    glm::vec4 color{1.0f};
    bool bold = false;
};

struct UiTriangles {
    std::vector<glm::vec2> vertices;     // three per triangle
    glm::vec4 color{1.0f};
};

using UiDrawItem = std::variant<UiQuad, UiText, UiTriangles>;

struct UiDrawList {
    std::vector<UiDrawItem> items;
    void Clear() { items.clear(); }
};

} // namespace engine
