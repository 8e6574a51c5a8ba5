#pragma once
// The walkable mesh and the crowd of path agents on it. Made on first use and owned by the engine
// as a system. Agents move once per frame in the Animation phase (after Update and the routines,
// so destinations and switches set there apply in the same frame), by the frame's game time:
// a time scale of 0 freezes them.
//
// Per frame, in order:
//   1. agents not yet in the crowd join it where they stand (the crowd first grows when more agents
//      want in than it has places); agents whose transform was moved by something else (a tween,
//      the pool) are placed there anew;
//   2. requested and periodic path searches are started;
//   3. the crowd steers, avoids and moves (stopped agents are held where they stand);
//   4. moving agents' transforms take the new positions and turn toward their motion;
//   5. agents that came to the end of their path are told, after the whole crowd has moved (the
//      callback may stop, move, disable or destroy any agent).
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace engine {

class PathAgent;

class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    static NavigationWorld& Current();
    static NavigationWorld* Find();

    // The most agents the crowd takes; more wait until a place is free.
    static constexpr int kMaxAgents = 1024;
    // The crowd's first size. It doubles (up to kMaxAgents) when more agents want in: Detour walks
    // every place of the crowd several times a step, in use or not, and a place is 624 bytes, so a
    // crowd of 1,024 read 640 KB a step, out of cache, for a battle of a few dozen agents.
    static constexpr int kFirstCapacity = 64;
    int capacity() const { return capacity_; }
    // Room in the crowd for `agents` at once (within kMaxAgents), made now rather than when they
    // come; the crowd never shrinks.
    void Reserve(int agents);

    void OnPhase(FramePhase phase) override;
    // One crowd step of `dt` seconds (the Animation phase calls it with the frame's game time).
    void UpdateAgents(float dt);

    // Installs a mesh from a tile that NavMeshBuilder made; every agent re-enters the crowd where
    // it stands and keeps its destination. False when Detour rejects the data.
    bool SetMesh(std::vector<unsigned char> tile);
    bool hasMesh() const;
    // The nearest point of the mesh within `maxDistance` (horizontally and vertically) of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& onMesh) const;
    // The mesh's triangles, three corners each (debug drawing).
    std::vector<glm::vec3> Triangles() const;

    const std::vector<PathAgent*>& agents() const { return agents_; }

    struct Impl;

private:
    friend class PathAgent;
    void Add(PathAgent* agent);
    void Remove(PathAgent* agent);
    void Teleport(PathAgent* agent, const glm::vec3& position);

    // Every agent re-enters a new crowd where it stands at its next step and keeps its destination.
    void Rejoin();
    void JoinOrPlace(PathAgent* agent);
    void LeaveCrowd(PathAgent* agent);
    void Search(PathAgent* agent);
    void ApplyParameters(PathAgent* agent);
    void Follow(PathAgent* agent, float dt);
    // Asks for what phases 1-2 (or 4, `following`) reach a few agents after `index`.
    void PrefetchAgent(std::size_t index, bool following) const;

    std::unique_ptr<Impl> impl_;
    std::vector<PathAgent*> agents_;
    int capacity_ = kFirstCapacity;
    std::vector<Ref<PathAgent>> arrived_; // the arrivals of a step, storage kept
};

} // namespace engine
