#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {
World* g_world = nullptr;
}

World::World() { g_world = this; }

World::~World() {
    // Tear down without callbacks into game code that may already be half gone: mark everything
    // dead and free it. Routines are owned by the scheduler, which dies with the engine.
    for (auto& o : objects_)
        if (o) o->MarkDead();
    objects_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    if (g_world == this) g_world = nullptr;
}

World& World::Current() {
    assert(g_world && "no world: create an engine::Engine first");
    return *g_world;
}
bool World::Exists() { return g_world != nullptr; }

// ----------------------------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = activeScene_;
    raw->slot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (constructionDepth_ > 0)
        constructed_.push_back(raw);
    else
        RefreshActive(raw);
    return raw;
}

bool World::ShouldBeActive(const GameObject* object) const {
    if (!object->activeSelf_ || !object->IsAlive()) return false;
    // A template instance under construction stays dormant until its whole hierarchy exists.
    if (constructionDepth_ > 0 && std::find(constructed_.begin(), constructed_.end(), object) != constructed_.end())
        return false;
    const Transform* parent = object->transform_.parent();
    return !parent || parent->gameObject()->activeInHierarchy_;
}

void World::RefreshActive(GameObject* object) {
    bool should = ShouldBeActive(object);
    if (should && !object->activeInHierarchy_) Activate(object);
    else if (!should && object->activeInHierarchy_) Deactivate(object);
}

size_t World::PushChildren(const GameObject* object) {
    const size_t first = childScratch_.size();
    const std::vector<Transform*>& children = object->transform_.children();
    childScratch_.insert(childScratch_.end(), children.begin(), children.end());
    return first;
}

void World::Activate(GameObject* object) {
    object->activeInHierarchy_ = true;
    // Components may be added by Awake; index-walk so they are reached too.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->IsAlive()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!object->activeInHierarchy_) return; // Awake or OnEnable deactivated the object
        if (c->IsAlive() && c->enabled_ && !c->live_) GoLive(c);
        if (!object->activeInHierarchy_) return;
    }
    // The children as they are now: a callee may reparent.
    const size_t first = PushChildren(object), end = childScratch_.size();
    for (size_t i = first; i < end; ++i) {
        Transform* child = childScratch_[i];
        if (child->parent() == &object->transform_) RefreshActive(child->gameObject());
    }
    childScratch_.resize(first);
}

void World::Deactivate(GameObject* object) {
    object->activeInHierarchy_ = false;
    const size_t first = PushChildren(object), end = childScratch_.size();
    for (size_t i = first; i < end; ++i) RefreshActive(childScratch_[i]->gameObject());
    childScratch_.resize(first);
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->live_) LeaveLive(c, true);
        else RoutineScheduler::Current().StopAll(c); // routines of a disabled component end too
    }
}

namespace {
// The hook bit of each of the world's hook lists: FixedUpdate, Update, LateUpdate.
constexpr unsigned kListHook[3] = {4u, 1u, 2u};
// A component's slot in a hook list: its index in the list, kNoSlot, or (kFirstJoiningSlot - i) for
// entry i of the joining list.
constexpr int kNoSlot = -1;
constexpr int kFirstJoiningSlot = -2;
} // namespace

void World::GoLive(Component* c) {
    c->live_ = true;
    c->slot_ = static_cast<int>(live_.size());
    live_.push_back(c);
    for (int h = 0; h < 3; ++h)
        if (c->hooks_ & kListHook[h]) JoinHookList(c, h);
    if (!c->started_) startPending_.push_back(c);
    c->OnEnable();
}

void World::LeaveLive(Component* c, bool stopRoutines) {
    c->live_ = false;
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(live_.size()) && live_[c->slot_] == c) live_[c->slot_] = nullptr;
    c->slot_ = -1;
    liveHoles_ = true;
    for (int h = 0; h < 3; ++h) DropFromHookList(c, h);
    c->OnDisable();
    if (stopRoutines) RoutineScheduler::Current().StopAll(c);
}

void World::SetComponentEnabled(Component* c, bool enabled) {
    if (c->enabled_ == enabled) return;
    c->enabled_ = enabled;
    GameObject* object = c->owner_;
    if (!object || !object->activeInHierarchy_ || !c->IsAlive()) return;
    if (enabled && !c->live_) GoLive(c);
    else if (!enabled && c->live_) LeaveLive(c, false);
}

void World::OnComponentAdded(Component* c) {
    GameObject* object = c->owner_;
    if (!object->activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    if (object->activeInHierarchy_ && c->IsAlive() && c->enabled_ && !c->live_) GoLive(c);
}

void World::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object && object->IsAlive()) DestroyNow(object);
}

void World::DestroyImmediate(Component* component) {
    if (component && component->IsAlive()) DestroyComponentNow(component);
}

void World::DestroyNow(GameObject* object) {
    GameObject::StructureChanged();
    // Leave the hierarchy first (OnDisable children first), then OnDestroy children first.
    object->activeSelf_ = false;
    if (object->activeInHierarchy_) Deactivate(object);
    std::vector<Transform*> children = object->transform_.children();
    for (Transform* child : children)
        if (child->gameObject()->IsAlive()) DestroyNow(child->gameObject());
    for (auto& c : object->components_)
        if (c->IsAlive()) Retire(c.get());
    object->MarkDead();
    object->transform_.SetParent(nullptr, false);
    int slot = object->slot_;
    if (slot >= 0 && slot < static_cast<int>(objects_.size()) && objects_[slot].get() == object) {
        graveyard_.push_back(std::move(objects_[slot]));
        objectHoles_ = true;
    }
}

void World::Retire(Component* c) {
    // A component destroyed before its first frame must not wait for its Start: its memory goes
    // with the frame's end, before the next frame's starts run.
    if (!c->started_) std::erase(startPending_, c);
    RoutineScheduler::Current().StopAll(c);
    if (c->awoken_) c->OnDestroy();
    RoutineScheduler::Current().StopAll(c); // OnDestroy may have started one
    c->MarkDead();
}

void World::DestroyComponentNow(Component* c) {
    GameObject::StructureChanged();
    if (c->live_) LeaveLive(c, true);
    Retire(c);
    GameObject* object = c->owner_;
    auto& list = object->components_;
    for (auto& owned : list)
        if (owned.get() == c) {
            componentGraveyard_.push_back(std::move(owned));
            break;
        }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    object->transform_.root()->gameObject()->SetSceneRecursively(GameObject::kPersistentScene);
}

GameObject* World::FindActive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->IsAlive() && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

int World::ObjectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && o->IsAlive(); }));
}

// ------------------------------------------------------------------------------ construction

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(constructed_);
    for (GameObject* o : built)
        if (o->IsAlive() && !o->transform_.parent()) RefreshActive(o); // roots carry their subtree
    for (GameObject* o : built)
        if (o->IsAlive()) RefreshActive(o);                              // children parented elsewhere
}

// ------------------------------------------------------------------------------------ scenes

void World::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::LoadSceneAsync(int index) { pendingScene_ = index; }

void World::LoadScene(int index) {
    pendingScene_ = -1;
    UnloadScene(activeScene_);
    activeScene_ = index;
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Error("Scene " + std::to_string(index) + " is not registered; it loads empty.");
        return;
    }
    it->second();
}

void World::ApplyPendingSceneLoad() {
    if (pendingScene_ >= 0) LoadScene(pendingScene_);
}

void World::UnloadScene(int index) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->IsAlive() && o->scene_ == index && !o->transform_.parent()) DestroyNow(o);
    }
}

// ---------------------------------------------------------------------------------- dispatch

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
HookCall World::ResolveHook(Component* c, int list) {
    // GCC's bound member function extension: the function the virtual call would reach for this
    // object, taken from its vtable once instead of at every call.
    switch (list) {
    case 0: return (HookCall)(c->*(&Component::FixedUpdate));
    case 1: return (HookCall)(c->*(&Component::Update));
    default: return (HookCall)(c->*(&Component::LateUpdate));
    }
}
#pragma GCC diagnostic pop
#else
namespace {
template <void (Component::*Hook)()>
void CallHook(Component* c) {
    (c->*Hook)();
}
} // namespace
HookCall World::ResolveHook(Component*, int list) {
    switch (list) {
    case 0: return &CallHook<&Component::FixedUpdate>;
    case 1: return &CallHook<&Component::Update>;
    default: return &CallHook<&Component::LateUpdate>;
    }
}
#endif

void World::JoinHookList(Component* c, int list) {
    HookList& hooks = hookLists_[list];
    if (hooks.walks > 0) {
        c->hookSlots_[list] = kFirstJoiningSlot - static_cast<int>(hooks.joining.size());
        hooks.joining.push_back(c);
        return;
    }
    PlaceInGroup(c, list);
}

void World::PlaceInGroup(Component* c, int list) {
    HookList& hooks = hookLists_[list];
    const int classes = static_cast<int>(hooks.classes);
    const HookBatch own = c->batches_ ? c->batches_->batch[list] : nullptr;
    const HookBatch batch = own ? own : &HookAccess::CallEach;
    const HookCall each = own ? nullptr : ResolveHook(c, list);
    auto isItsGroup = [&](int g) {
        return g >= 0 && g < classes && hooks.groups[g].batch == batch && hooks.groups[g].each == each;
    };
    // The group it had last is the likely one; a class new to the list starts a group at the end.
    int g = c->hookGroups_[list];
    if (!isItsGroup(g)) {
        g = 0;
        while (g < classes && !isItsGroup(g)) ++g;
        if (g == classes) {
            if (hooks.classes == hooks.groups.size()) hooks.groups.emplace_back();
            hooks.groups[g].batch = batch;
            hooks.groups[g].each = each;
            ++hooks.classes;
        }
    }
    HookGroup& group = hooks.groups[g];
    c->hookGroups_[list] = g;
    c->hookSlots_[list] = static_cast<int>(group.members.size());
    group.members.push_back(c);
    group.callees.push_back(c->started_ ? c : nullptr);
}

void World::DropFromHookList(Component* c, int list) {
    HookList& hooks = hookLists_[list];
    const int slot = c->hookSlots_[list], g = c->hookGroups_[list];
    c->hookSlots_[list] = kNoSlot;
    if (slot >= 0) {
        HookGroup& group = hooks.groups[g];
        assert(group.members[slot] == c);
        group.members[slot] = group.callees[slot] = nullptr;
        hookHoles_ = true;
    } else if (slot <= kFirstJoiningSlot) {
        assert(hooks.joining[kFirstJoiningSlot - slot] == c);
        hooks.joining[kFirstJoiningSlot - slot] = nullptr;
    }
}

void World::JoinPendingHooks(int list) {
    HookList& hooks = hookLists_[list];
    for (Component* c : hooks.joining)
        if (c) PlaceInGroup(c, list);
    hooks.joining.clear();
}

void World::DispatchHook(int list) {
    HookList& hooks = hookLists_[list];
    // Ends the walk however it ends: a hook that throws leaves the lists as usable as a normal end.
    struct Walk {
        World& world;
        HookList& hooks;
        int list;
        Walk(World& w, HookList& h, int l) : world(w), hooks(h), list(l) {
            ++world.dispatchDepth_;
            ++hooks.walks;
        }
        ~Walk() {
            if (--hooks.walks == 0 && !hooks.joining.empty()) world.JoinPendingHooks(list);
            --world.dispatchDepth_;
        }
    } walk(*this, hooks, list);
    // Nothing adds a group or moves a group's array while a walk is under way: joiners wait aside
    // and leavers only clear their slot.
    for (size_t g = 0; g < hooks.classes; ++g) {
        const HookGroup& group = hooks.groups[g];
        Component* const* first = group.callees.data();
        group.batch(first, first + group.callees.size(), group.each);
    }
}

void World::RunStarts() {
    // The list is taken out while the starts run (a Start may bring more components live, for the
    // next round); the two buffers trade places, so both keep their storage.
    std::vector<Component*> pending = std::move(starting_);
    pending.clear();
    pending.swap(startPending_);
    for (Component* c : pending) {
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        // From now on its hooks are called (one still joining is placed as started).
        for (int h = 0; h < 3; ++h)
            if (const int slot = c->hookSlots_[h]; slot >= 0) hookLists_[h].groups[c->hookGroups_[h]].callees[slot] = c;
        c->Start();
    }
    pending.clear();
    starting_ = std::move(pending);
}

void World::DispatchFixedUpdate() { DispatchHook(0); }
void World::DispatchUpdate() { DispatchHook(1); }
void World::DispatchLateUpdate() { DispatchHook(2); }

void World::LeaveHook(Component* c, unsigned hook) {
    c->hooks_ &= ~hook;
    for (int h = 0; h < 3; ++h)
        if (kListHook[h] == hook) DropFromHookList(c, h);
}

template <class F>
void World::DispatchToLiveSnapshot(F&& call) {
    // Snapshot first: a callee may destroy or disable other components.
    std::vector<Ref<Component>> targets;
    for (Component* c : live_)
        if (c) targets.emplace_back(c);
    for (auto& c : targets)
        if (c) call(c.get());
}

void World::DispatchApplicationPause(bool paused) {
    DispatchToLiveSnapshot([paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::DispatchApplicationQuit() { DispatchToLiveSnapshot([](Component* c) { c->OnApplicationQuit(); }); }

void World::FlushDestroyQueue() {
    // Destroy callbacks may queue more destruction; drain until quiet.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& c : components)
            if (c) DestroyComponentNow(c.get());
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& o : objects)
            if (o) DestroyNow(o.get());
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    CompactLive();
}

void World::CompactHookList(int list) {
    HookList& hooks = hookLists_[list];
    std::vector<HookGroup>& groups = hooks.groups;
    size_t kept = 0;
    for (size_t g = 0; g < hooks.classes; ++g) {
        HookGroup& group = groups[g];
        // Members ahead of the first hole keep their slots, and their group's place too unless a
        // group before it went: those are not written (a write each touches a component's line).
        size_t n = kept == g ? static_cast<size_t>(std::find(group.members.begin(), group.members.end(), nullptr) -
                                                   group.members.begin())
                             : 0;
        for (size_t i = n; i < group.members.size(); ++i) {
            Component* c = group.members[i];
            if (!c) continue;
            group.members[n] = c;
            group.callees[n] = group.callees[i];
            c->hookGroups_[list] = static_cast<int>(kept);
            c->hookSlots_[list] = static_cast<int>(n);
            ++n;
        }
        group.members.resize(n);
        group.callees.resize(n);
        // An emptied group goes, so that the order of classes follows the components live now: a
        // class that comes back starts a group at the end. Its storage moves behind the others.
        if (n == 0) continue;
        if (kept != g) std::swap(groups[kept], group);
        ++kept;
    }
    hooks.classes = kept;
}

void World::CompactLive() {
    if (dispatchDepth_ > 0) return;
    // Entries ahead of the first hole keep their slots; only those behind it are renumbered.
    if (liveHoles_) {
        const size_t from = static_cast<size_t>(std::find(live_.begin(), live_.end(), nullptr) - live_.begin());
        live_.erase(std::remove(live_.begin() + static_cast<std::ptrdiff_t>(from), live_.end(), nullptr), live_.end());
        for (size_t i = from; i < live_.size(); ++i) live_[i]->slot_ = static_cast<int>(i);
        liveHoles_ = false;
    }
    if (hookHoles_) {
        for (int h = 0; h < 3; ++h) CompactHookList(h);
        hookHoles_ = false;
    }
    if (objectHoles_) {
        const size_t from = static_cast<size_t>(std::find(objects_.begin(), objects_.end(), nullptr) - objects_.begin());
        objects_.erase(std::remove(objects_.begin() + static_cast<std::ptrdiff_t>(from), objects_.end(), nullptr),
                       objects_.end());
        for (size_t i = from; i < objects_.size(); ++i) objects_[i]->slot_ = static_cast<int>(i);
        objectHoles_ = false;
    }
}

} // namespace engine
