#pragma once
// The sun of a scene: light travels along the object's forward (+z) axis. A mesh is lit by the
// enabled light whose culling mask holds the mesh's layer and names the fewest layers (a light kept
// for one layer, such as a preview's, wins there over the scene's sun); among equals, the first
// found. A mesh no light reaches gets a default light from above and behind the camera.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 skyAmbient{0.45f, 0.47f, 0.52f};    // ambient on surfaces facing up
    glm::vec3 groundAmbient{0.25f, 0.23f, 0.22f}; // ambient on surfaces facing down
    std::uint32_t cullingMask = ~std::uint32_t{0};  // the layers it lights (bit n = layer n)
};

} // namespace engine
