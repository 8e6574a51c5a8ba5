#pragma once
// A line (or lines, split at '\n') of text aligned in its rectangle. The size is the line height in
// canvas units. Texts are labels: unlike images they do not take pointer events unless asked to.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

    void Populate(UiDrawList& list, const RectTransform::Layout& layout, const glm::vec4& tint) const override;

private:
    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
};

} // namespace engine
