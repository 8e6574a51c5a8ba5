#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are derived
// and cached; changing a transform marks its whole subtree dirty.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local values (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    // A rig's pose in one pass: this transform's local position, and the local rotation of each of
    // `joints` (this one or transforms below it; null entries are skipped), with the subtree marked
    // changed once instead of once a joint. The same as setting each in turn.
    void SetLocalPose(const glm::vec3& position, std::span<Transform* const> joints, std::span<const glm::quat> rotations);
    // Asks the cache for what SetLocalPose writes of this transform, ahead of the write: a rig asks
    // for all its joints first, so that their misses overlap.
    void PrefetchLocal() const {
        __builtin_prefetch(this, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + kLocalBytes - 1, 1);
    }
    glm::vec3 localEulerAngles() const;          // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const;               // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    // Directions of the local axes in world space (+z forward, +y up, +x right).
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    void SetForward(const glm::vec3& direction);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    const glm::mat4& localToWorldMatrix() const;
    // Grows whenever any transform changes (pose, scale or parent). Systems that mirror transforms
    // (physics) compare it with the value of their last sync and skip the walk when it is unchanged.
    static std::uint64_t changeStamp();
    // Changes whenever this transform's world matrix may have changed (its own pose, a parent's, its
    // parent itself), so a mirror of one transform (a collider) knows whether to look again.
    std::uint32_t version() const { return version_; }
    // A watched transform (one a collider mirrors) is put on the moved list, once, when its world
    // matrix may have changed, so that a mirror visits only what moved. Watches are counted.
    void Watch();
    void Unwatch();
    int watchers() const { return watchers_; }
    // What a watcher keeps here to find its own record of the transform when it comes off the moved
    // list (the physics world: the collider group mirroring it), without a search; null by default.
    void* watchTag() const { return watchTag_; }
    void SetWatchTag(void* tag) { watchTag_ = tag; }
    // Hands over the watched transforms that moved since the last call (each cleaned, its world
    // matrix up to date), in `out`, whose old contents are dropped.
    static void TakeMoved(std::vector<Transform*>& out);
    // A transform whose local values are watched is put on the edited list, once, when its own
    // position, rotation, scale or parent is set (not when a parent moves), so that a mirror of
    // transforms relative to one of their parents (a collider group) learns that its shape changed.
    // The mark stays for the transform's life: a stale one costs a needless look.
    void WatchLocal() { localWatched_ = true; }
    bool localWatched() const { return localWatched_; }
    // Hands over the watched transforms edited since the last call, in `out` (old contents dropped).
    static void TakeEdited(std::vector<Transform*>& out);
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Hierarchy. Reparenting keeps the world pose when worldPositionStays is true.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by name or by a '/'-separated path of names ("Rig/Hand/Muzzle").
    Transform* Find(std::string_view path) const;
    // Depth-first search for a descendant with that name.
    Transform* FindDeep(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    void MarkDirty();
    void LocalEdited();
    void DetachFromParent();

    // What a pose or a move writes and what marking and a matrix's computation read come first, in
    // 59 bytes: a crowd's rigs write a dozen joints each a frame, mostly out of cache, and each
    // joint was two or three cache lines. (Aligning the class to a line measured slower.)
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::uint32_t version_ = 1;
    std::uint16_t watchers_ = 0;
    mutable bool dirty_ = true;
    // Every child is dirty: marking this one again need not visit them. A child that cleans its
    // world matrix clears it (it has just read this transform's matrix, so the line is at hand).
    bool childrenMarked_ = false;
    bool queued_ = false; // on the moved list
    bool localWatched_ = false;
    bool editQueued_ = false; // on the edited list
    static constexpr std::size_t kLocalBytes = 59; // the fields above
    mutable glm::mat4 world_{1.0f};
    void* watchTag_ = nullptr;
    std::vector<Transform*> children_;
    GameObject* owner_;
};

} // namespace engine
