/*
 * Turns a label into one draw item in screen pixels. The mapped corners are sorted because a
 * negative scale would swap them, and text that is empty, fully transparent or without height adds
 * nothing.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

void Text::Populate(UiDrawList& list, const RectTransform::Layout& layout, const glm::vec4& tint) const {
    if (text_.empty()) return;
    UiText t;
    const glm::vec2 a = layout.frame.Apply(layout.local.min);
    const glm::vec2 b = layout.frame.Apply(layout.local.max());
    t.min = glm::min(a, b);
    t.max = glm::max(a, b);
    t.pixelSize = fontSize_ * std::abs(layout.frame.scale.y);
    t.alignment = alignment_;
    t.color = color() * tint;
    t.bold = bold_;
    if (t.color.a <= 0.0f || t.pixelSize <= 0.0f) return;
    t.text = text_;
    list.items.emplace_back(std::move(t));
}

} // namespace engine
