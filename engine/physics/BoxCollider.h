#pragma once
// A box of `size` (full edge lengths, local units) around the collider's centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const glm::vec3& size) : Collider(ColliderShape::Box), size_(size) {}

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace engine
