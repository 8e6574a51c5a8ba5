#pragma once
// A soft dark disc on the ground under a character, in place of real shadows: cheap and always
// readable from the battle camera's angle.
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow : public Component {
public:
    float radius = 0.6f;   // world units at scale 1 (scaled by the object's scale)
    float opacity = 0.45f;
    float groundY = 0.02f; // height of the ground the disc lies on
};

} // namespace engine
