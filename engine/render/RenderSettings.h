#pragma once
// Scene-wide drawing settings: the background colour and the linear fog toward the far end of the
// map. Scene builders set them when a map or room is shown.
#include <glm/glm.hpp>

namespace engine {

struct RenderSettings {
    glm::vec3 clearColor{0.55f, 0.62f, 0.70f};
    bool fog = true;
    glm::vec3 fogColor{0.55f, 0.62f, 0.70f};
    float fogStart = 40.0f; // world units from the eye where fog begins
    float fogEnd = 140.0f;  // where it hides everything

    static RenderSettings& Current();
    static void Reset();
};

} // namespace engine
