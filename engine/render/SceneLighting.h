#pragma once
// A place's light and air: when enabled it makes its sky colour, fog and sun the scene's own, so a
// map or room taken from a pool brings its look with it. The sun is a DirectionalLight on the same
// object (this component adds one when there is none).
#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneLighting : public Component {
public:
    RenderSettings settings;
    glm::vec3 sunDirection{0.35f, -0.8f, 0.45f}; // the way the light travels
    glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    float sunIntensity = 1.0f;
    glm::vec3 skyAmbient{0.45f, 0.47f, 0.52f};
    glm::vec3 groundAmbient{0.25f, 0.23f, 0.22f};

    // Makes this place's look the scene's (OnEnable does it; call it after changing the values).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

} // namespace engine
