#pragma once
// Base of every drawable interface element (images, texts): a colour whose alpha is its opacity.
// Fades and tweens change the colour; the canvas renderer reads it when it draws the element.
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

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

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine
