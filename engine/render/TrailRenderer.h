#pragma once
// A ribbon left behind a moving object: it records the object's position every frame (after
// LateUpdate-time movement, at least minVertexDistance apart) and forgets points older than `time`
// seconds of game time. Recording runs headless too; only the drawing needs a renderer.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct TrailPoint {
    glm::vec3 position{0};
    double born = 0; // game time it was recorded
};

class TrailRenderer : public Component {
    friend HookAccess;

public:
    void Clear();
    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    float time = 0.25f;            // seconds a point stays
    float startWidth = 0.1f;       // at the object
    float endWidth = 0.0f;         // at the oldest point
    float minVertexDistance = 0.05f;
    bool emitting = true;
    glm::vec4 startColor{1, 0.9f, 0.6f, 0.9f};
    glm::vec4 endColor{1, 0.5f, 0.2f, 0.0f};

protected:
    void LateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

} // namespace engine
