#pragma once
// Makes the colliders at and below its object one entry of the physics world: they are the parts of
// one shape that moves with this object, so a move of the object (a walking zombie with its limbs)
// costs one update of the world however many colliders hang from it.
//
// Contract:
// - Queries see every member exactly as they would see it alone: its own shape, pose, layer, trigger
//   flag and rigid body, read when the query runs; hits name the member.
// - A member joins when it is enabled under an enabled group (the nearest group above it), and
//   leaves when it is disabled, when the group is disabled, or when it is moved out from under the
//   group (it then stands alone, or joins the group it now hangs under).
// - A member that moves relative to the group (its own transform, or one between it and the group,
//   is set or reparented) is placed again at the next query or physics step; so is every member
//   when the group's scale changes.
// - Mesh colliders never join: they stand alone as they would without the group.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;

class ColliderGroup : public Component {
public:
    ColliderGroup();
    ~ColliderGroup() override;

    // The colliders that are parts of the group now, in no particular order.
    const std::vector<Collider*>& members() const { return members_; }

    // The Bullet side, internal to engine/physics (BulletBridge.h).
    struct Body;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void Join(Collider* collider);
    void Leave(Collider* collider);
    // Follows this object's world matrix (rebuilding the parts when its scale changed). The caller
    // has the transform at hand (the moved list): reading it from there spares the component's line.
    void Sync(const Transform& followed);
    // Places every member again and drops those no longer under the group.
    void Rebuild();
    void ReleaseAll();

    std::unique_ptr<Body> body_;
    std::vector<Collider*> members_;
};

} // namespace engine
