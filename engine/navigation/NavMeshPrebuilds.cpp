/*
 * Runs mesh builds on worker threads and keeps each one in a list searched by exact equality of
 * geometry and settings. Request starts a build and stores its future; Take looks up the same
 * input and blocks until the result is there. The list has no lock, as workers touch only their
 * captured input and their own result.
 */
#include "engine/navigation/NavMeshPrebuilds.h"

#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

NavMeshPrebuilds::~NavMeshPrebuilds() { WaitForAll(); }

void NavMeshPrebuilds::WaitForAll() const {
    for (const Entry& entry : entries_)
        if (entry.result.valid()) entry.result.wait();
}

NavMeshPrebuilds& NavMeshPrebuilds::Current() {
    if (NavMeshPrebuilds* found = Find()) return *found;
    return *Engine::Current().AddSystem<NavMeshPrebuilds>();
}

NavMeshPrebuilds* NavMeshPrebuilds::Find() { return Engine::Current().GetSystem<NavMeshPrebuilds>(); }

NavMeshPrebuilds::Entry* NavMeshPrebuilds::FindEntry(const NavMeshGeometry& geometry,
                                                     const NavMeshBuildSettings& settings) {
    for (Entry& entry : entries_)
        if (entry.settings == settings && *entry.geometry == geometry) return &entry;
    return nullptr;
}

void NavMeshPrebuilds::Request(NavMeshGeometry geometry, const NavMeshBuildSettings& settings) {
    if (FindEntry(geometry, settings)) return;
    auto input = std::make_shared<const NavMeshGeometry>(std::move(geometry));
    std::shared_future<Result> result;
    try {
        // The async policy forces a real thread; a deferred task would run only inside Take's get.
        // The worker shares ownership of the input, so growth of the list cannot disturb it. The
        // error text is dropped: a scan that gets no tile builds again and reports the reason
        // itself.
        result = std::async(std::launch::async, [input, settings] {
            Result r;
            std::string error;
            r.ok = NavMeshBuilder::Build(*input, settings, r.tile, error);
            return r;
        }).share();
    } catch (const std::system_error& e) {
        // No thread to be had: nothing is prebuilt, and the scan builds as it always could.
        Log::Warning(std::string("NavMeshPrebuilds: no worker for a prebuild: ") + e.what());
        return;
    }
    entries_.push_back({std::move(input), settings, std::move(result)});
}

bool NavMeshPrebuilds::Take(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                            std::vector<unsigned char>& tile) {
    const Entry* entry = FindEntry(geometry, settings);
    if (!entry) return false;
    // A shared future can be read repeatedly, so the tile is copied out and the entry stays for
    // later scans.
    const Result& result = entry->result.get();
    if (!result.ok) return false;
    tile = result.tile;
    return true;
}

} // namespace engine
