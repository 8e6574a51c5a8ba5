#pragma once
// Draws a sprite (a picture of content/sprites.json, by name) on its object, tinted by a colour
// whose alpha is the sprite's opacity. The renderer reads both when it draws.
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite_;
};

} // namespace engine
