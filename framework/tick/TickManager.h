#pragma once
// One per-frame call for many components: tickables register here and are called from the
// manager's own Update, group by group (groups in order of first registration, members in
// registration order), with the frame's scaled time step.
//
// Changes during the walk: a tickable added during the walk is called in the same frame (the walk
// re-reads the lengths); one removed during the walk is not called again, and no other member is
// skipped because of it (its slot is emptied and the lists are compacted after the walk).
//
// A scene singleton made from the "UpdateManager" template, kept across scene loads.
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "framework/tick/ITickable.h"

namespace Corvane::Core::Runtime::TickManager {

using ::Corvane::Core::Runtime::Singleton::SingletonAttribute;

class TickManager : public ::Corvane::Core::Runtime::Singleton::Singleton<TickManager> {
    friend engine::HookAccess;

public:
    static SingletonAttribute GetSingletonAttribute() { return {"UpdateManager", true}; }

    void Init() override;
    // Registers t in its group. No check for double registration: a tickable added twice runs twice.
    void AddTickable(ITickable* t);
    // Removes the first registration of t from its group.
    void RemoveTickable(ITickable* t);

    // One walk over every group (what Update does each frame).
    void Tick(float dt);

    int Count() const;

protected:
    void Update() override;

private:
    void Compact();

    std::unordered_map<int, std::vector<ITickable*>> TickableDict;
    std::vector<int> keyList;
    bool walking = false;
    bool holes = false; // slots emptied during a walk
};

} // namespace Corvane::Core::Runtime::TickManager
