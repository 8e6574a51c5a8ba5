#pragma once
// The sun of a scene: light travels along the object's forward (+z) axis. The renderer uses the
// first enabled one it finds; with none, a default light from above and behind the camera is used.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 skyAmbient{0.45f, 0.47f, 0.52f};    // ambient on surfaces facing up
    glm::vec3 groundAmbient{0.25f, 0.23f, 0.22f}; // ambient on surfaces facing down
};

} // namespace engine
