#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/navigation/LocalAvoidance.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The crowd's avoidance samples candidate velocities around each agent and scores each against its
// neighbours; its cost is the number of samples. dtCrowd starts all four presets at one costly
// setting (7 directions, 2 rings, 5 levels of refinement: about 70 samples an agent a step), so they
// are defined here, from the cheapest (0) to the finest (3). Zombies use the cheapest: with
// separation on, it still keeps them out of each other (see the crowd tests and docs/crowd.png).
struct AvoidancePreset {
    unsigned char divisions, rings, depth;
};
constexpr AvoidancePreset kAvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
constexpr unsigned char kAvoidancePreset = 0;

void DefineAvoidancePresets(dtCrowd& crowd) {
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
        params.adaptiveDivs = kAvoidancePresets[i].divisions;
        params.adaptiveRings = kAvoidancePresets[i].rings;
        params.adaptiveDepth = kAvoidancePresets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}
NavigationWorld* g_navigation = nullptr;

// How far from a point the mesh is searched for it (half extents, world units).
const float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// The largest agent radius the crowd accepts; larger agents are clamped to it.
constexpr float kMaxAgentRadius = 3.0f;
// The radius an agent without avoidance takes: others barely notice it.
constexpr float kGhostRadius = 0.01f;
// A transform further than this from where the crowd left it was moved by something else.
constexpr float kMovedElsewhere = 1e-3f;
// A periodic search re-plans when the destination moved further than this since the last plan.
constexpr float kGoalMoved = 0.05f;

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

CrowdPtr MakeCrowd(int capacity, dtNavMesh* mesh) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd->init(capacity, kMaxAgentRadius, mesh)) return nullptr;
    DefineAvoidancePresets(*crowd);
    return crowd;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

struct NavigationWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    CrowdPtr crowd;
    dtQueryFilter filter;
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) { g_navigation = this; }

NavigationWorld::~NavigationWorld() {
    for (PathAgent* a : agents_) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
        a->slot_ = -1;
    }
    if (g_navigation == this) g_navigation = nullptr;
}

NavigationWorld& NavigationWorld::Current() {
    if (!g_navigation) Engine::Current().AddSystem<NavigationWorld>();
    return *g_navigation;
}

NavigationWorld* NavigationWorld::Find() { return g_navigation; }

void NavigationWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) UpdateAgents(Time::deltaTime());
}

bool NavigationWorld::hasMesh() const { return impl_->mesh != nullptr; }

bool NavigationWorld::SetMesh(std::vector<unsigned char> tile) {
    if (tile.empty()) return false;
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), 2048))) return false;
    CrowdPtr crowd = MakeCrowd(capacity_, mesh.get());
    if (!crowd) return false;
    // The crowd refers to the mesh: the old crowd goes first.
    impl_->crowd = std::move(crowd);
    impl_->query = std::move(query);
    impl_->mesh = std::move(mesh);
    Rejoin();
    return true;
}

void NavigationWorld::Rejoin() {
    for (PathAgent* a : agents_) {
        a->crowdIndex_ = -1; // joins the new crowd at the next step
        a->appliedParams_ = 0;
    }
}

void NavigationWorld::Reserve(int agents) {
    const int wanted = std::min(agents, kMaxAgents);
    if (wanted <= capacity_) return;
    int capacity = capacity_;
    while (capacity < wanted) capacity *= 2;
    // A place's index is the first free one, whatever the size, and the crowd's neighbour grid lists
    // a cell's agents in the order they were added, however many buckets it has: a larger crowd
    // steers its agents as the smaller one did. Growing restarts the agents' steering, though.
    capacity = std::min(capacity, kMaxAgents);
    if (!impl_->mesh) {
        capacity_ = capacity; // the crowd is made with the mesh
        return;
    }
    CrowdPtr crowd = MakeCrowd(capacity, impl_->mesh.get());
    if (!crowd) return;
    impl_->crowd = std::move(crowd);
    capacity_ = capacity;
    Rejoin();
}

bool NavigationWorld::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& onMesh) const {
    if (!impl_->query) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, extents, &impl_->filter, &ref, nearest)) || !ref)
        return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return glm::distance(onMesh, point) <= maxDistance * 1.7321f; // the search box's corner reach
}

std::vector<glm::vec3> NavigationWorld::Triangles() const {
    std::vector<glm::vec3> out;
    if (!impl_->mesh) return out;
    const dtNavMesh& nav = *impl_->mesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int k = 0; k < detail.triCount; ++k) {
                const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                for (int j = 0; j < 3; ++j) {
                    const float* v = tri[j] < poly.vertCount ? &tile->verts[poly.verts[tri[j]] * 3]
                                                             : &tile->detailVerts[(detail.vertBase + tri[j] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

// ------------------------------------------------------------------------------------ agents

void NavigationWorld::Add(PathAgent* agent) {
    if (agent->world_) return;
    agent->world_ = this;
    agent->slot_ = static_cast<int>(agents_.size());
    agent->crowdIndex_ = -1;
    agent->appliedParams_ = 0;
    agents_.push_back(agent);
    // Every agent may arrive in one step: the arrival list grows with the agents, not mid-step.
    if (arrived_.capacity() < agents_.size()) arrived_.reserve(agents_.capacity());
}

void NavigationWorld::Remove(PathAgent* agent) {
    if (agent->world_ != this) return;
    LeaveCrowd(agent);
    PathAgent* last = agents_.back();
    agents_[static_cast<size_t>(agent->slot_)] = last;
    last->slot_ = agent->slot_;
    agents_.pop_back();
    agent->world_ = nullptr;
    agent->slot_ = -1;
    agent->velocity_ = glm::vec3(0.0f);
}

void NavigationWorld::LeaveCrowd(PathAgent* agent) {
    if (agent->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
}

void NavigationWorld::Teleport(PathAgent* agent, const glm::vec3& position) {
    agent->transform().SetPosition(position);
    agent->placed_ = agent->transform().position();
    LeaveCrowd(agent);
    agent->velocity_ = glm::vec3(0.0f);
    Reserve(static_cast<int>(agents_.size()));
    JoinOrPlace(agent);
}

void NavigationWorld::JoinOrPlace(PathAgent* agent) {
    dtCrowd& crowd = *impl_->crowd;
    const glm::vec3 here = agent->transform().position();
    if (agent->crowdIndex_ >= 0 && glm::distance(here, agent->placed_) > kMovedElsewhere) LeaveCrowd(agent);
    if (agent->crowdIndex_ >= 0) return;
    dtCrowdAgentParams params{};
    params.radius = kGhostRadius;
    params.height = agent->height_;
    params.userData = agent;
    agent->crowdIndex_ = crowd.addAgent(&here.x, &params);
    agent->placed_ = here;
    agent->appliedParams_ = 0;
    if (agent->crowdIndex_ < 0) return; // the crowd is full; the agent waits
    if (agent->hasPath_) agent->searchRequested_ = true; // keep walking to the same goal
}

void NavigationWorld::ApplyParameters(PathAgent* agent) {
    if (agent->avoidanceFoundAt_ != GameObject::structureVersion()) {
        agent->avoidance_ = agent->GetComponent<LocalAvoidance>();
        agent->avoidanceFoundAt_ = GameObject::structureVersion();
    }
    const LocalAvoidance* avoidance = agent->avoidance_;
    const bool avoids = avoidance && avoidance->isActiveAndEnabled();
    const float speed = agent->canMove_ ? agent->maxSpeed_ : 0.0f;
    const float radius = std::min(agent->radius_, kMaxAgentRadius);
    // A cheap fingerprint: parameters change rarely, so the crowd is only told when they do.
    unsigned key = 1u | (avoids ? 2u : 0u);
    for (float f : {speed, radius, agent->height_, agent->maxAcceleration_}) {
        unsigned bits;
        std::memcpy(&bits, &f, sizeof bits);
        key = key * 16777619u ^ bits;
    }
    key |= 1u;
    if (key == agent->appliedParams_) return;
    agent->appliedParams_ = key;

    dtCrowdAgentParams p{};
    p.radius = avoids ? radius : kGhostRadius;
    p.height = agent->height_;
    p.maxAcceleration = agent->maxAcceleration_;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = avoids ? 2.0f : 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoids) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = kAvoidancePreset;
    p.userData = agent;
    impl_->crowd->updateAgentParameters(agent->crowdIndex_, &p);
}

void NavigationWorld::Search(PathAgent* agent) {
    bool periodic = agent->canSearch_ && Time::time() - agent->lastSearch_ >= agent->repathRate_;
    if (periodic) {
        agent->lastSearch_ = Time::time();
        // The crowd keeps a planned path up to date by itself; a periodic search only re-plans
        // when the goal moved or the last plan failed (re-planning makes the agent hesitate).
        const dtCrowdAgent* a = impl_->crowd->getAgent(agent->crowdIndex_);
        const bool planned = agent->hasPath_ && a && a->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                             a->targetState != DT_CROWDAGENT_TARGET_NONE;
        periodic = !planned || glm::distance(agent->destination_, agent->plannedDestination_) > kGoalMoved;
    }
    if (!agent->searchRequested_ && !periodic) return;
    agent->searchRequested_ = false;
    agent->lastSearch_ = Time::time();
    agent->plannedDestination_ = agent->destination_;
    dtPolyRef ref = 0;
    float target[3];
    impl_->query->findNearestPoly(&agent->destination_.x, kSearchExtents, &impl_->filter, &ref, target);
    if (!ref) {
        Log::Warning("PathAgent on '" + agent->gameObject()->name() + "': the destination is off the walkable mesh");
        return;
    }
    impl_->crowd->requestMoveTarget(agent->crowdIndex_, ref, target);
    agent->hasPath_ = true;
}

void NavigationWorld::Follow(PathAgent* agent, float dt) {
    dtCrowdAgent* a = impl_->crowd->getEditableAgent(agent->crowdIndex_);
    if (!a || !a->active) return;
    Transform& t = agent->transform();
    if (!agent->canMove_) {
        // Held: whatever the crowd did, the agent stays where its transform is.
        std::memcpy(a->npos, &agent->placed_.x, sizeof a->npos);
        std::memset(a->vel, 0, sizeof a->vel);
        std::memset(a->nvel, 0, sizeof a->nvel);
        std::memset(a->dvel, 0, sizeof a->dvel);
        agent->velocity_ = glm::vec3(0.0f);
    } else {
        const glm::vec3 next(a->npos[0], a->npos[1], a->npos[2]);
        agent->velocity_ = glm::vec3(a->vel[0], a->vel[1], a->vel[2]);
        t.SetPosition(next);
        agent->placed_ = t.position();
        const glm::vec3 flat(agent->velocity_.x, 0.0f, agent->velocity_.z);
        if (agent->rotationSpeed_ > 0.0f && glm::length(flat) > 0.05f) {
            const glm::quat facing = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
            // The angle between the two orientations, the short way round (q and -q are one turn).
            const float cosHalf = std::min(1.0f, std::abs(glm::dot(t.rotation(), facing)));
            const float angle = glm::degrees(2.0f * std::acos(cosHalf));
            const float step = agent->rotationSpeed_ * dt;
            t.SetRotation(angle <= step ? facing : glm::slerp(t.rotation(), facing, step / angle));
        }
    }
    const bool valid = a->targetState == DT_CROWDAGENT_TARGET_VALID && a->corridor.getPathCount() > 0;
    agent->reachedEnd_ =
        agent->hasPath_ && valid && HorizontalDistance(agent->placed_, glm::make_vec3(a->corridor.getTarget())) <= agent->endReachedDistance_;
}

void NavigationWorld::PrefetchAgent(std::size_t index, bool following) const {
    // Each agent, then (once its pointers are at hand) what the phase reads through them: its
    // transform, its avoidance switch, and after the crowd's step the crowd's record of it.
    constexpr std::size_t kThroughAhead = kPrefetchAhead / 2;
    PrefetchEntry(agents_, index, sizeof(PathAgent));
    if (index + kThroughAhead >= agents_.size()) return;
    const PathAgent* next = agents_[index + kThroughAhead];
    PrefetchBytes(&next->transform(), sizeof(Transform));
    if (!following) {
        if (next->avoidance_) PrefetchBytes(next->avoidance_);
        return;
    }
    if (next->crowdIndex_ < 0) return;
    const dtCrowdAgent* a = impl_->crowd->getAgent(next->crowdIndex_);
    PrefetchBytes<true>(a);
    PrefetchBytes<true>(&a->npos, 3 * 64); // npos, the velocities
    PrefetchBytes(&a->targetState);
}

void NavigationWorld::UpdateAgents(float dt) {
    if (!impl_->crowd || dt <= 0.0f) return;
    Reserve(static_cast<int>(agents_.size()));
    // Phases 1-2: no callouts here, so the list stays as it is.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAgent(i, false);
        PathAgent* agent = agents_[i];
        JoinOrPlace(agent);
        if (agent->crowdIndex_ < 0) continue;
        ApplyParameters(agent);
        Search(agent);
    }
    // Phase 3.
    impl_->crowd->update(dt, nullptr);
    // Phase 4, noting the arrivals.
    // The list's storage is kept from step to step (taken out while the callbacks run).
    std::vector<Ref<PathAgent>> arrived = std::move(arrived_);
    arrived.clear();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        PrefetchAgent(i, true);
        PathAgent* agent = agents_[i];
        if (agent->crowdIndex_ < 0) continue;
        const bool before = agent->reachedEnd_;
        Follow(agent, dt);
        if (agent->reachedEnd_ && !before) arrived.emplace_back(agent);
    }
    // Phase 5: callbacks may change anything; each one checks its agent still lives and walks here.
    for (const Ref<PathAgent>& agent : arrived)
        if (PathAgent* a = agent.get(); a && a->world_ == this) a->OnTargetReached();
    arrived.clear();
    arrived_ = std::move(arrived);
}

} // namespace engine
