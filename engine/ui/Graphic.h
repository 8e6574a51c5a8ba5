#pragma once
// Base of every drawable interface element (images, texts): a colour whose alpha is its opacity.
// Fades and tweens change the colour; the canvas renderer reads it when it draws the element.
// A graphic that is a ray-cast target takes the pointer events that land on its rectangle (and
// hides what lies below it from them); others are only drawn.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Graphic : public Component {
public:
    // Red, green, blue and opacity, each in [0, 1].
    const glm::vec4& color() const { return color_; }
    virtual void SetColor(const glm::vec4& color) { color_ = color; }

    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) {
        glm::vec4 c = color_;
        c.a = alpha;
        SetColor(c);
    }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Whether a screen point inside the rectangle takes the pointer. A mask with a hole answers
    // false inside the hole, so touches there reach what lies below.
    virtual bool IsRaycastLocationValid(glm::vec2 screen) const { return true; }

    // Adds this graphic's drawing for the given layout. `tint` multiplies the colour: its alpha is
    // the product of the canvas groups' alphas above the graphic, its colour a button's press or
    // disabled shade.
    virtual void Populate(UiDrawList& list, const RectTransform::Layout& layout, const glm::vec4& tint) const {}

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget_ = true;
};

} // namespace engine
