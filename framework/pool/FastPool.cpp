#include "framework/pool/FastPool.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "framework/pool/IFastPoolItem.h"

namespace Corvane::Core::Runtime::Pool {
namespace {
constexpr const char* kInstantiateMessage = "OnFastInstantiate";
constexpr const char* kDestroyMessage = "OnFastDestroy";
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
} // namespace

FastPool::FastPool(engine::Prefab sourceTemplate, engine::Transform* rootTransform, bool warmOnLoad,
                   int preloadCount, int capacity)
    : sourcePrefab(std::move(sourceTemplate)), Capacity(capacity), PreloadCount(preloadCount), WarmOnLoad(warmOnLoad) {
    Init(rootTransform);
}

FastPool::FastPool(int id, engine::Prefab sourceTemplate, engine::Transform* rootTransform, bool warmOnLoad,
                   int preloadCount, int capacity)
    : sourcePrefab(std::move(sourceTemplate)), Capacity(capacity), PreloadCount(preloadCount), WarmOnLoad(warmOnLoad),
      useCustomID(true), customID(id) {
    Init(rootTransform);
}

int FastPool::TemplateID(const engine::Prefab& sourceTemplate) {
    // FNV-1a over the name: the same template always lands in the same pool.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : sourceTemplate.name) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash & 0x7fffffffu);
}

bool FastPool::Init(engine::Transform* rootTransform) {
    // Phase 1: a pool needs something to copy.
    if (!sourcePrefab.valid()) {
        engine::Log::Error("FastPool: a pool is being created without a template ('" + sourcePrefab.name +
                           "' is not a registered object template).");
        isValid = false;
        return false;
    }
    // Phase 2: empty stack, parent and identifier (taken from the template, before any warm-up).
    cached_internal = 0;
    cache.clear();
    cache.reserve(static_cast<std::size_t>(std::max(0, PreloadCount)));
    parentObject = rootTransform ? rootTransform->gameObject() : nullptr;
    id = useCustomID ? customID : TemplateID(sourcePrefab);
    name = sourcePrefab.name;
    // Phase 3: the warm source, an inactive copy that later copies are made from.
    if (WarmOnLoad) {
        sceneSource = MakeCopy(glm::vec3(0.0f), kNoRotation, ParentTransform(), true, sourcePrefab.name + "_SceneSource");
        if (sceneSource) name = sceneSource->name();
    }
    // Phase 4: preloaded copies, put straight into the stack.
    Preload(PreloadCount);
    isValid = true;
    return true;
}

void FastPool::Preload(int count) {
    if (!sourcePrefab.valid()) return;
    for (int i = 0; i < count; ++i) FastDestroy(MakeCopy(glm::vec3(0.0f), kNoRotation, nullptr, WarmOnLoad));
}

engine::GameObject* FastPool::FastInstantiate(engine::Transform* parent) {
    return FastInstantiate(glm::vec3(0.0f), kNoRotation, parent);
}

engine::GameObject* FastPool::FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                                              engine::Transform* parent) {
    while (!cache.empty()) {
        engine::Ref<engine::GameObject> entry = std::move(cache.back());
        cache.pop_back();
        --cached_internal;
        engine::GameObject* copy = entry.get();
        if (!copy || copy->IsDestroyQueued()) {
            engine::Log::Warning("FastPool " + name + ": the pool holds a destroyed entry. Cached copies must not be "
                                 "destroyed by hand; skipping it.");
            continue;
        }
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
        if (parent) copy->transform().SetParent(parent, false);
        copy->SetActive(true);
        ++inUse;
        NotePeak();
        Notify(copy, true);
        return copy;
    }
    // Empty stack: a new copy, not notified (its Awake and OnEnable are its welcome). Every live
    // copy is out now, which also forgets copies in use that someone else destroyed.
    taking = true;
    engine::GameObject* copy = MakeCopy(position, rotation, parent, WarmOnLoad);
    taking = false;
    if (copy && WarmOnLoad) copy->SetActive(true);
    inUse = static_cast<int>(copies.size());
    NotePeak();
    return copy;
}

void FastPool::NotePeak() {
    peakInUse = std::max(peakInUse, inUse);
    peakInUseEver = std::max(peakInUseEver, inUse);
}

void FastPool::ResetPeak() { peakInUse = GetUsage().inUse; }

namespace {
int CountHierarchy(const engine::GameObject& root, int& components) {
    int objects = 1;
    components += static_cast<int>(root.components().size());
    for (const engine::Transform* child : root.transform().children()) objects += CountHierarchy(*child->gameObject(), components);
    return objects;
}
} // namespace

FastPool::Usage FastPool::GetUsage() const {
    Usage usage;
    auto count = [&usage](const engine::GameObject& root) {
        const int objects = CountHierarchy(root, usage.components);
        usage.objects += objects;
        usage.largestCopy = std::max(usage.largestCopy, objects);
    };
    for (const engine::Ref<engine::GameObject>& entry : cache)
        if (const engine::GameObject* copy = entry.get()) {
            ++usage.cached;
            count(*copy);
        }
    for (const engine::Ref<engine::GameObject>& entry : copies)
        if (const engine::GameObject* copy = entry.get(); copy && !IsCached(copy)) {
            ++usage.inUse;
            count(*copy);
        }
    if (const engine::GameObject* source = sceneSource.get()) count(*source);
    usage.size = usage.cached + usage.inUse;
    usage.peakInUse = peakInUse;
    usage.peakInUseEver = peakInUseEver;
    usage.reserved = reserved;
    return usage;
}

void FastPool::FastDestroy(engine::GameObject* sceneObject) {
    if (!sceneObject || !sceneObject->IsAlive()) {
        engine::Log::Warning("Attempt to destroy a null object");
        return;
    }
    // A second return would hand the copy to two users later. Cached copies are inactive, so only
    // an inactive object needs the look through the stack.
    if (!sceneObject->activeSelf() && IsCached(sceneObject)) {
        engine::Log::Warning("FastPool " + name + ": " + sceneObject->name() + " is already in the pool; ignoring "
                             "the second return.");
        return;
    }
    if (inUse > 0) --inUse;
    if (Capacity > 0 && static_cast<int>(cache.size()) >= Capacity) {
        engine::Destroy(sceneObject);
        return;
    }
    cache.emplace_back(sceneObject);
    ++cached_internal;
    if (ParentOnCache) sceneObject->transform().SetParent(ParentTransform(), false);
    Notify(sceneObject, false);
    sceneObject->SetActive(false);
}

bool FastPool::IsCached(const engine::GameObject* sceneObject) const {
    return std::any_of(cache.begin(), cache.end(),
                       [sceneObject](const engine::Ref<engine::GameObject>& entry) { return entry.get() == sceneObject; });
}

void FastPool::ClearCache() {
    while (!cache.empty()) {
        if (engine::GameObject* copy = cache.back().get()) engine::Destroy(copy);
        cache.pop_back();
    }
    cached_internal = 0;
}

engine::Routine FastPool::CoClearCache() {
    while (!cache.empty()) {
        co_await waitEndFrame;
        if (cache.empty()) break; // taken out meanwhile
        if (engine::GameObject* copy = cache.back().get()) engine::Destroy(copy);
        cache.pop_back();
    }
    cached_internal = 0;
}

engine::GameObject* FastPool::MakeCopy(const glm::vec3& position, const glm::quat& rotation,
                                       engine::Transform* parent, bool inactive, const std::string& rename) {
    // Built inside one construction so that an inactive copy never wakes, and an active one wakes
    // already placed under its parent.
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    engine::GameObject* copy = engine::Templates::Instantiate(sourcePrefab);
    if (copy && rename.empty()) {
        // A copy counts as in use from its making: a preload returns it at once, a take keeps it.
        // (The warm source, the one renamed copy, is no copy the pool hands out.)
        std::erase_if(copies, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
        copies.emplace_back(copy);
        ++inUse;
        // A copy made for no take fills the pool ahead of need (the preload, or a fill before a rush).
        if (!taking) reserved = std::max(reserved, static_cast<int>(copies.size()));
    }
    if (copy) {
        if (inactive) copy->SetActive(false);
        if (!rename.empty()) copy->SetName(rename);
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
        if (parent) copy->transform().SetParent(parent, false);
    }
    world.EndConstruction();
    return copy;
}

void FastPool::Notify(engine::GameObject* object, bool takenOut) const {
    const char* message = takenOut ? kInstantiateMessage : kDestroyMessage;
    switch (NotificationType) {
    case PoolItemNotificationType::BroadcastMessage: object->BroadcastMessage(message); break;
    case PoolItemNotificationType::SendMessage: object->SendMessage(message); break;
    case PoolItemNotificationType::Interface:
        for (IFastPoolItem* item : object->GetComponents<IFastPoolItem>()) {
            if (takenOut) item->OnFastInstantiate();
            else item->OnFastDestroy();
        }
        break;
    case PoolItemNotificationType::None: break;
    }
}

engine::Transform* FastPool::ParentTransform() const {
    engine::GameObject* owner = parentObject.get();
    return owner ? &owner->transform() : nullptr;
}

} // namespace Corvane::Core::Runtime::Pool
