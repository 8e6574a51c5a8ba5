#pragma once
// Base of the shapes the physics queries see (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider).
//
// Contract:
// - A collider takes part in queries while it is enabled and its object is active in the
//   hierarchy; it joins the physics world in OnEnable and leaves it in OnDisable.
// - It follows its transform's world matrix (position, rotation and scale). The world syncs moved
//   colliders before every query and once per physics step, so a query always sees the poses the
//   transforms have at the moment it is made.
// - Its layer is its object's layer, read when a query runs; queries see it when 1 << layer is in
//   their mask. Triggers are never reported by any query.
// - A collider moves with the nearest rigid body on its object or a parent; when that body's
//   detectCollisions is off, queries do not report the collider.
// - Under a ColliderGroup it is a part of the group's one entry in the world (see ColliderGroup.h);
//   queries see it the same.
// Subclasses describe their shape; the Bullet objects stay in the .cpp files.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    // Offset of the shape from the object's origin, in the object's local (scaled) units.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    Rigidbody* attachedRigidbody() const;
    // True when a query with this layer mask may report the collider now.
    bool IsQueryableBy(int layerMask) const;
    // World-space box around the shape as the last sync left it (debug drawing). A collider outside
    // the physics world (disabled, or with nothing to collide with) reports an empty box at its origin.
    void GetWorldBounds(glm::vec3& min, glm::vec3& max) const;

protected:
    explicit Collider(ColliderShape shape);
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after a dimension changed: the shape is rebuilt at once.
    void ShapeChanged();
    // The shape at an absolute world scale, without the centre offset; null when there is nothing
    // to collide with (an empty mesh, a zero scale).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class ColliderGroup;
    friend btCollisionObject& PlacePart(Collider& collider);
    struct Body;
    // Brings the Bullet object up to the transform; `force` rebuilds the shape as well.
    void Sync(bool force);

    ColliderShape shape_;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::unique_ptr<Body> body_;
    mutable std::uint64_t bodyFoundAt_ = ~std::uint64_t{0}; // structure version of body_->rigidbody
};

} // namespace engine
