#pragma once
// A rectangle painted with a sprite (a name from content/sprites.json) or, with no sprite, a flat
// colour. A filled image shows only a part of itself: `fillAmount` in [0, 1] of its width
// (horizontal) or height (vertical), growing from the left/bottom edge or, with the origin flipped,
// from the right/top edge.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    // Sliced keeps the sprite's border (given in its recipe) at its size and stretches the middle,
    // so one panel picture serves every panel size.
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // False: fill grows from the left or bottom edge; true: from the right or top edge.
    bool fillFromEnd() const { return fillFromEnd_; }
    void SetFillFromEnd(bool fromEnd) { fillFromEnd_ = fromEnd; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

    void Populate(UiDrawList& list, const RectTransform::Layout& layout, const glm::vec4& tint) const override;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool fillFromEnd_ = false;
    float fillAmount_ = 1.0f;
};

} // namespace engine
