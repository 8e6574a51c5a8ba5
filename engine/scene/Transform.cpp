/*
 * Stores local poses and works out world matrices only when they are asked for. A setter writes a
 * local value and marks the subtree dirty; the next matrix read walks up to the nearest clean
 * ancestor, or the root, and computes back down. A clean transform therefore has clean ancestors,
 * and marking can stop at one already dirty. Two shared lists collect watched transforms, one for
 * world changes and one for local edits, until the Take calls hand them over.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Prefetch.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::uint64_t g_changeStamp = 0;
}

std::uint64_t Transform::changeStamp() { return g_changeStamp; }

namespace {
// Main thread only, like every transform.
std::vector<Transform*>& Moved() {
    static std::vector<Transform*> moved;
    return moved;
}
std::vector<Transform*>& Edited() {
    static std::vector<Transform*> edited;
    return edited;
}
} // namespace

Transform::~Transform() {
    if (queued_) std::erase(Moved(), this);
    if (editQueued_) std::erase(Edited(), this);
}

void Transform::LocalEdited() {
    if (!localWatched_ || editQueued_) return;
    editQueued_ = true;
    Edited().push_back(this);
}

void Transform::TakeEdited(std::vector<Transform*>& out) {
    out.clear();
    out.swap(Edited());
    for (Transform* t : out) t->editQueued_ = false;
}

// Queued at once, moved or not: an already dirty transform would be passed over when a parent
// moves, since MarkDirty returns before its queueing step.
void Transform::Watch() {
    ++watchers_;
    if (!queued_) {
        queued_ = true;
        Moved().push_back(this);
    }
}

void Transform::Unwatch() {
    // The count is unsigned and would wrap from 0 to 65535. A queued transform stays listed, so
    // TakeMoved can hand over one with no watchers left.
    if (watchers_ > 0) --watchers_;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(Moved());
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i + kPrefetchAhead < out.size()) PrefetchBytes<true>(out[i + kPrefetchAhead], sizeof(Transform));
        Transform* t = out[i];
        t->queued_ = false;
        t->localToWorldMatrix(); // clean again, so that its next change queues it again
    }
}

void Transform::MarkDirty() {
    // Counted before the early return, and once more for each child visited, so one change can
    // raise the stamp by several; only a difference has meaning.
    ++g_changeStamp;
    if (dirty_) return; // a dirty transform's subtree is dirty already
    dirty_ = true;
    ++version_;
    if (watchers_ > 0 && !queued_) {
        queued_ = true;
        Moved().push_back(this);
    }
    // Two moves of a parent in a row, with no matrix read between them, visit the children once;
    // the second stops here.
    if (childrenMarked_) return;
    for (Transform* child : children_) child->MarkDirty();
    childrenMarked_ = true;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    LocalEdited();
    // Clearing the flag first gets past MarkDirty's early return, so the version grows with every
    // set even if no matrix was read since the last one. Without it, a second move would leave the
    // version unchanged.
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    LocalEdited();
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    LocalEdited();
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& position, std::span<Transform* const> joints,
                             std::span<const glm::quat> rotations) {
    localPosition_ = position;
    LocalEdited();
    const std::size_t count = std::min(joints.size(), rotations.size());
    for (std::size_t i = 0; i < count; ++i)
        if (Transform* joint = joints[i]) {
            joint->localRotation_ = glm::normalize(rotations[i]);
            joint->LocalEdited();
        }
    // Every joint is in this subtree: marking it reaches each one that was clean, and a dirty one's
    // subtree is dirty already.
    dirty_ = false;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about
        // y and position (5, 0, 0), the local point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and
        // then (5, 0, -2).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
        // One child is clean now, so the parent's next marking has to visit its children again;
        // otherwise this matrix would stay stale.
        if (parent_) parent_->childrenMarked_ = false;
    }
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::SetRotation(const glm::quat& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }
// Multiplies axis by axis and ignores rotations between levels, so under a turned, unevenly scaled
// chain it is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    LookAt(position() + direction);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // A direction within about 0.8 degrees of the up vector, either way, leaves no usable sideways
    // axis, so z stands in as up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH gives a rotation whose +z looks along dir, matching the +z-forward convention.
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit even under scale 2.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q(glm::radians(eulerDegrees));
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return; // would make a cycle
    // Read before the link changes, while these still give the world pose under the old parent.
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    LocalEdited();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent of scale 2 becomes 3; the floor of 1e-6 avoids
        // dividing by zero.
        SetLocalScale(s / glm::max(ps, glm::vec3(1e-6f)));
    } else {
        dirty_ = false;
        MarkDirty();
    }
    owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: of two children named
        // Rig, "Rig/Hand" searches only the first.
        for (Transform* child : current->children_)
            if (child->owner_->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path matches nothing and gives null; "Rig/" gives Rig.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->owner_->name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after the removal: moving A in A, B, C to 5 clamps to 2 and gives B,
    // C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

} // namespace engine
