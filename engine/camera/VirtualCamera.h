#pragma once
// A virtual camera: a candidate view for the main camera. The CameraBrain lets the active virtual
// camera of the highest priority (the latest enabled among equals) drive the main camera.
//
// Its view each frame: with a follow target, the target's position plus the follow offset (in world
// axes), else its own transform's position; then held inside the confining box, if it has one (a
// fixed box, or a collider's world bounds read every frame, so a placed map confines where it is). Its
// rotation and field of view are its own. The brain writes the resulting position back into the
// virtual camera's transform, so what the view is can be read there.
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

class VirtualCamera : public Component {
public:
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // The transform followed, or null (none set, or its object was destroyed).
    Transform* follow() const;
    void SetFollow(Transform* target);
    // Readable and writable every frame; a shake may move it and put it back.
    const glm::vec3& followOffset() const { return followOffset_; }
    void SetFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }

    // The box the view is held in now, if any. A collider that is out of the physics world (its
    // object hidden) or destroyed confines nothing.
    std::optional<Bounds> confiner() const;
    void SetConfiner(const Bounds& box);
    void SetConfiner(Collider* collider);
    void ClearConfiner();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

    // Where this virtual camera would put the main camera now (see the header comment).
    glm::vec3 ViewPosition() const;

    // Internal: enabling order, so the latest enabled wins a tie.
    unsigned activation() const { return activation_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 10;
    Ref<GameObject> follow_;
    glm::vec3 followOffset_{0.0f, 5.0f, -10.0f};
    std::optional<Bounds> confiner_;
    Ref<Collider> confinerCollider_;
    float fieldOfView_ = 60.0f;
    unsigned activation_ = 0;
};

} // namespace engine
