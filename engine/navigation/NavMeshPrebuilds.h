#pragma once
// Walkable meshes built ahead of need, on worker threads, keyed by their exact input (geometry and
// settings). A graph that scans geometry equal to a prebuilt one takes that build instead of
// building; any other geometry (a map moved, an obstacle added) builds as before.
//
// Usage: while loading, a map's graph asks for its build where the battle will place it
// (NavMeshGraph::Prebuild); the battle's scan then finds it, waiting for the worker only if it is
// still running. Builds stay held for the engine's life, so a map placed again after a scene
// reload finds its mesh too. Requests and takes come from the main thread; only the build itself
// runs on a worker, on data the request copied.
#include <future>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

class NavMeshPrebuilds : public EngineSystem {
public:
    NavMeshPrebuilds() = default;
    ~NavMeshPrebuilds() override; // waits for the builds still running
    NavMeshPrebuilds(const NavMeshPrebuilds&) = delete;
    NavMeshPrebuilds& operator=(const NavMeshPrebuilds&) = delete;

    // Added to the running engine on first use.
    static NavMeshPrebuilds& Current();
    // Null when nothing was ever prebuilt in this engine.
    static NavMeshPrebuilds* Find();

    // Starts a build of this input on a worker; an input already asked for is not built twice.
    void Request(NavMeshGeometry geometry, const NavMeshBuildSettings& settings);
    // The tile built from exactly this input, waited for if its worker still runs. False when
    // this input was never asked for or its build failed.
    bool Take(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, std::vector<unsigned char>& tile);
    // Waits for every build still running.
    void WaitForAll() const;
    int requests() const { return static_cast<int>(entries_.size()); }

    void OnPhase(FramePhase) override {}

private:
    struct Result {
        bool ok = false;
        std::vector<unsigned char> tile;
    };
    struct Entry {
        std::shared_ptr<const NavMeshGeometry> geometry; // shared with its worker
        NavMeshBuildSettings settings;
        std::shared_future<Result> result;
    };
    Entry* FindEntry(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    std::vector<Entry> entries_;
};

} // namespace engine
