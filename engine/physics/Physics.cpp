#include "engine/physics/Physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/ShapeFactory.h"

namespace engine {
namespace {

bool g_timing = false;
int g_depth = 0;
Physics::QueryStats g_stats;

// Times one query when timing is on; a query made inside another (Linecast over Raycast) adds nothing.
class QueryTimer {
public:
    QueryTimer() {
        if (!g_timing || g_depth++ > 0) return;
        active_ = true;
        start_ = std::chrono::steady_clock::now();
    }
    ~QueryTimer() {
        if (!g_timing) return;
        --g_depth;
        if (!active_) return;
        ++g_stats.queries;
        g_stats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    QueryTimer(const QueryTimer&) = delete;
    QueryTimer& operator=(const QueryTimer&) = delete;

private:
    bool active_ = false;
    std::chrono::steady_clock::time_point start_;
};

bool Accepts(const btCollisionObject* object, int mask) {
    const Collider* c = ColliderOf(object);
    return c && c->IsQueryableBy(mask);
}

// A group's entry only bounds its parts: a query that reaches it tests each part it may report
// (placed where its transform is now) exactly as it tests a collider that stands alone, and never
// the entry itself.
template <class Test>
bool GroupOrAccepts(const btBroadphaseProxy* proxy, int mask, Test&& test) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ColliderGroup::Body* group = GroupOf(object);
    if (!group) return Accepts(object, mask);
    for (Collider* c : group->parts)
        if (c->IsQueryableBy(mask) && !test(PlacePart(*c))) break;
    return false;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), mask(mask) {
        // GJK meets curved convex shapes (capsules) more closely than the default caster.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto& self = const_cast<ClosestRay&>(*this);
        // A group whose box the ray enters well beyond the nearest hit so far holds nothing nearer.
        if (GroupOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) && !Reaches(proxy->m_aabbMin, proxy->m_aabbMax))
            return false;
        return GroupOrAccepts(proxy, mask, [&](btCollisionObject& part) {
            // As Bullet's own ray walk does for each object: nothing is nearer than a hit at the start.
            if (self.m_closestHitFraction == btScalar(0)) return false;
            // The part's own box first, as the broadphase would test a lone collider's.
            btVector3 lo, hi;
            part.getCollisionShape()->getAabb(part.getWorldTransform(), lo, hi);
            if (!Reaches(lo, hi)) return true;
            const btTransform from(btMatrix3x3::getIdentity(), m_rayFromWorld), to(btMatrix3x3::getIdentity(), m_rayToWorld);
            btCollisionWorld::rayTestSingle(from, to, &part, part.getCollisionShape(), part.getWorldTransform(), self);
            return true;
        });
    }
    // Whether the ray enters the box before the nearest hit so far, with a slack far beyond the
    // casters' tolerance, so that a cut never drops a hit that would have counted.
    bool Reaches(const btVector3& lo, const btVector3& hi) const {
        btVector3 normal;
        btScalar param = std::min(btScalar(1), m_closestHitFraction + btScalar(1e-3));
        return btRayAabb(m_rayFromWorld, m_rayToWorld, lo, hi, param, normal);
    }
    int mask;
};

// Keeps the nearest contact of each collider met (a mesh reports one per triangle).
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    struct Found {
        Collider* collider;
        float fraction;
        glm::vec3 point, normal;
    };
    SweepHits(std::vector<Found>& found, int mask, bool firstOnly) : found(found), mask(mask), firstOnly(firstOnly) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto& self = const_cast<SweepHits&>(*this);
        return GroupOrAccepts(proxy, mask, [&](btCollisionObject& part) {
            if (self.m_closestHitFraction == btScalar(0)) return false;
            btCollisionWorld::objectQuerySingle(shape, from, to, &part, part.getCollisionShape(), part.getWorldTransform(),
                                                self, allowedPenetration);
            return true;
        });
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_hitCollisionObject);
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Add(c, r.m_hitFraction, ToGlm(r.m_hitPointLocal), ToGlm(normal));
        // A first-hit sweep only needs nearer hits from here on; an all-hits sweep keeps looking.
        if (firstOnly) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    void Add(Collider* c, float fraction, const glm::vec3& point, const glm::vec3& normal) {
        for (Found& f : found)
            if (f.collider == c) {
                if (fraction < f.fraction) f = {c, fraction, point, normal};
                return;
            }
        found.push_back({c, fraction, point, normal});
    }
    std::vector<Found>& found;
    int mask;
    bool firstOnly;
    // The sweep, for the parts of groups (set before it runs).
    const btConvexShape* shape = nullptr;
    btTransform from, to;
    btScalar allowedPenetration = 0;
};

// Colliders touching or overlapping a probe object.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(std::vector<Collider*>& found, int mask) : found(found), mask(mask) { found.clear(); }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto& self = const_cast<Overlaps&>(*this);
        return GroupOrAccepts(proxy, mask, [&](btCollisionObject& part) {
            world->contactPairTest(const_cast<btCollisionObject*>(probe), &part, self);
            return true;
        });
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = ColliderOf(other);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    std::vector<Collider*>& found;
    const btCollisionObject* probe = nullptr;
    btCollisionWorld* world = nullptr;
    int mask;
};

PhysicsWorld::Impl& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    return world.impl();
}

RaycastHit MakeHit(Collider* c, float distance, const glm::vec3& point, const glm::vec3& normal) {
    RaycastHit hit;
    hit.collider = c;
    hit.distance = distance;
    hit.point = point;
    hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    return hit;
}

// A node of the ray walk below, waiting on its stack.
struct RayStep {
    const btDbvtNode* node;
    btScalar entry;      // where the ray enters the node's box, in units along it
    std::uint64_t place; // in Bullet's order: the tree, then the path, from the top bit down
    int depth;
};

// Scratch storage of the queries, kept between them so that steady play allocates nothing. Queries
// run on the main thread and never inside one another.
struct Scratch {
    std::vector<Collider*> overlaps;
    std::vector<SweepHits::Found> found;
    std::vector<RaycastHit> hits;
    std::vector<RayStep> steps;
};
Scratch& Scratches() {
    static Scratch scratch;
    return scratch;
}

// Bullet's ray walk (btCollisionWorld::rayTest) visits every entry the whole ray meets, in the
// tree's order: its bound is fixed when a tree's walk starts. A line cast through a crowd tested
// the parts of dozens of zombies to keep the nearest. This walk takes the nearer child first and
// skips a box the ray enters beyond the nearest hit so far (with the slack of ClosestRay::Reaches:
// nothing in it can be nearer), and it settles the hit as Bullet's walk would: the nearest, and of
// equally near hits the one Bullet's order meets first. Each entry carries its place in that order
// (the tree, then the path from the root, the second child first); an entry that comes before the
// holder of the nearest hit may take it with an equal one. False for a tree too deep for the place
// to fit in 64 bits: Bullet's walk then does it again.

bool WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, ClosestRay& ray) {
    btVector3 direction = to - from;
    direction.normalize();
    const btVector3 inverse(direction[0] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[0],
                            direction[1] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[1],
                            direction[2] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[2]);
    const unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    const btScalar whole = direction.dot(to - from); // Bullet's bound for the whole ray
    auto bound = [&] {
        return ray.m_closestHitFraction >= btScalar(1) ? whole
                                                       : std::min(whole, (ray.m_closestHitFraction + btScalar(1e-3)) * whole);
    };
    auto enters = [&](const btDbvtNode* node, btScalar& entry) {
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        return btRayAabb2(from, inverse, signs, bounds, entry, 0, bound());
    };
    constexpr int kMaxDepth = 62; // bit 63 is the tree
    const btTransform fromPose(btMatrix3x3::getIdentity(), from), toPose(btMatrix3x3::getIdentity(), to);
    std::vector<RayStep>& stack = Scratches().steps;
    stack.clear();
    // The second tree's entries come after the first's: pushed first, taken last.
    for (int set = 1; set >= 0; --set) {
        btScalar entry = 0;
        if (const btDbvtNode* root = broadphase.m_sets[set].m_root; root && enters(root, entry))
            stack.push_back({root, entry, std::uint64_t(set) << 63, 0});
    }
    std::uint64_t holder = ~std::uint64_t(0); // the place of the nearest hit's entry
    while (!stack.empty()) {
        const RayStep step = stack.back();
        stack.pop_back();
        if (!(step.entry < bound())) continue; // a nearer hit came since it was pushed
        if (step.node->isinternal()) {
            if (step.depth == kMaxDepth) return false;
            const int bit = kMaxDepth - step.depth;
            RayStep near{step.node->childs[1], 0, step.place, step.depth + 1};
            RayStep far{step.node->childs[0], 0, step.place | (std::uint64_t(1) << bit), step.depth + 1};
            const bool inNear = enters(near.node, near.entry), inFar = enters(far.node, far.entry);
            if (inNear && inFar) {
                if (far.entry < near.entry) std::swap(near, far);
                stack.push_back(far);
                stack.push_back(near); // taken next
            } else if (inNear) {
                stack.push_back(near);
            } else if (inFar) {
                stack.push_back(far);
            }
            continue;
        }
        auto* proxy = static_cast<btBroadphaseProxy*>(step.node->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btScalar nearest = ray.m_closestHitFraction;
        // Bullet takes a hit only when it is nearer; one met earlier in its order may tie.
        const btScalar before =
            step.place < holder && nearest < btScalar(1) ? std::nextafter(nearest, btScalar(2)) : nearest;
        ray.m_closestHitFraction = before;
        if (ray.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(), ray);
        if (ray.m_closestHitFraction != before)
            holder = step.place;
        else
            ray.m_closestHitFraction = nearest;
    }
    return true;
}

// The colliders overlapping `shape` at `pose`, into `found` (replaced).
void OverlapShape(btConvexShape& shape, const btTransform& pose, int mask, std::vector<Collider*>& found) {
    PhysicsWorld::Impl& impl = SyncedWorld();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps overlaps(found, mask);
    overlaps.probe = &probe;
    overlaps.world = &impl.world;
    impl.world.contactTest(&probe, overlaps);
}

// Sweeps `shape` from `pose` along `direction` (unit) over `distance`, into `hits` (replaced);
// colliders overlapping the start come first at distance 0.
void Sweep(btConvexShape& shape, const btTransform& pose, const glm::vec3& direction, float distance, int mask,
           bool firstOnly, std::vector<RaycastHit>& hits) {
    hits.clear();
    const glm::vec3 start = ToGlm(pose.getOrigin());
    std::vector<Collider*>& overlapping = Scratches().overlaps;
    OverlapShape(shape, pose, mask, overlapping);
    for (Collider* c : overlapping) {
        hits.push_back(MakeHit(c, 0.0f, start, -direction));
        if (firstOnly) return;
    }
    if (distance <= 0.0f) return;
    SweepHits sweep(Scratches().found, mask, firstOnly);
    const btTransform end(pose.getBasis(), pose.getOrigin() + ToBt(direction * distance));
    btCollisionWorld& world = SyncedWorld().world;
    sweep.shape = &shape;
    sweep.from = pose;
    sweep.to = end;
    world.convexSweepTest(&shape, pose, end, sweep, sweep.allowedPenetration);
    for (const SweepHits::Found& f : sweep.found) {
        const bool already = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == f.collider; });
        if (!already) hits.push_back(MakeHit(f.collider, f.fraction * distance, f.point, f.normal));
    }
    if (firstOnly && hits.size() > 1) {
        auto nearest = std::min_element(hits.begin(), hits.end(),
                                        [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        std::swap(hits.front(), *nearest);
        hits.resize(1);
    }
}

// A query's box probe, on the stack.
struct BoxProbe {
    explicit BoxProbe(const glm::vec3& halfExtents) : box(ShapeFactory::BoxExtents(halfExtents)) {
        ShapeFactory::SetUpBox(box, halfExtents);
    }
    btBoxShape box;
};

float Reach(float maxDistance) { return std::min(maxDistance, Physics::kMaxReach); }

bool Direction(const glm::vec3& direction, glm::vec3& unit) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f)) return false;
    unit = direction / length;
    return true;
}

} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    const QueryTimer timer;
    glm::vec3 dir;
    const float reach = Reach(maxDistance);
    if (!Direction(direction, dir) || !(reach > 0.0f)) return false;
    PhysicsWorld::Impl& impl = SyncedWorld();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay walked(from, to, layerMask), whole(from, to, layerMask);
    ClosestRay* found = &walked;
    if (!WalkRay(impl.broadphase, from, to, walked)) {
        impl.world.rayTest(from, to, whole);
        found = &whole;
    }
    const ClosestRay& ray = *found;
    if (!ray.hasHit()) return false;
    hit = MakeHit(ColliderOf(ray.m_collisionObject), ray.m_closestHitFraction * reach, ToGlm(ray.m_hitPointWorld),
                  ToGlm(ray.m_hitNormalWorld));
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask) {
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    const QueryTimer timer;
    glm::vec3 dir;
    if (!Direction(direction, dir) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    std::vector<RaycastHit>& hits = Scratches().hits;
    Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), dir, Reach(maxDistance), layerMask, true, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hit, const glm::quat& orientation, float maxDistance, int layerMask) {
    const QueryTimer timer;
    glm::vec3 dir;
    if (!Direction(direction, dir)) return false;
    BoxProbe probe(halfExtents);
    std::vector<RaycastHit>& hits = Scratches().hits;
    Sweep(probe.box, btTransform(ToBt(orientation), ToBt(center)), dir, Reach(maxDistance), layerMask, true, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, int layerMask) {
    const QueryTimer timer;
    std::vector<RaycastHit> hits;
    BoxCastAllNonAlloc(center, halfExtents, direction, hits, orientation, maxDistance, layerMask);
    return hits;
}

void Physics::ReserveHits(std::size_t most) {
    Scratch& scratch = Scratches();
    scratch.overlaps.reserve(most);
    scratch.found.reserve(most);
    scratch.hits.reserve(most);
}

void Physics::BoxCastAllNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                                 std::vector<RaycastHit>& results, const glm::quat& orientation, float maxDistance,
                                 int layerMask) {
    const QueryTimer timer;
    results.clear();
    glm::vec3 dir;
    if (!Direction(direction, dir)) return;
    BoxProbe probe(halfExtents);
    Sweep(probe.box, btTransform(ToBt(orientation), ToBt(center)), dir, Reach(maxDistance), layerMask, false, results);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask) {
    const QueryTimer timer;
    BoxProbe probe(halfExtents);
    std::vector<Collider*> found;
    OverlapShape(probe.box, btTransform(ToBt(orientation), ToBt(center)), layerMask, found);
    return found;
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       int layerMask) {
    const QueryTimer timer;
    BoxProbe probe(halfExtents);
    std::vector<Collider*>& found = Scratches().overlaps;
    OverlapShape(probe.box, btTransform(ToBt(orientation), ToBt(center)), layerMask, found);
    return !found.empty();
}

void Physics::SetQueryTiming(bool on) {
    g_timing = on;
    g_depth = 0;
}
Physics::QueryStats Physics::queryStats() { return g_stats; }
void Physics::ResetQueryStats() { g_stats = {}; }

} // namespace engine
