#pragma once
// A named scene object: active flag, layer, transform and components. Owned by the world; hold a
// Ref<GameObject> to keep a reference that can tell whether it still lives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Message.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class World;

class GameObject : public Object {
public:
    // Makes an active object at the world origin in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Place in the world's creation order (later objects have larger numbers; -1 outside a world).
    int creationIndex() const { return slot_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Name of the object template this object's hierarchy was built from (set on the root by
    // Templates::Instantiate); empty for objects made directly. Pools use it to copy a scene object.
    const std::string& templateName() const { return template_; }
    void SetTemplateName(std::string name) { template_ = std::move(name); }

    // Scene the object belongs to: a scene number, or kPersistentScene once kept across loads.
    int sceneIndex() const;
    static constexpr int kPersistentScene = -1;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, appended to `found` (a caller that keeps its vector asks without allocating).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the handler of that name on every component of this object (SendMessage) or of this
    // object and its descendants (BroadcastMessage). Returns how many handlers ran.
    int SendMessage(std::string_view name, const MessageArg& arg = {});
    int BroadcastMessage(std::string_view name, const MessageArg& arg = {});

    // Finds an object that is active in the hierarchy by name, in every loaded scene.
    static GameObject* Find(std::string_view name);

    bool IsDestroyQueued() const { return destroyQueued_; }

    // Internal: the transform reports a new parent.
    void OnParentChanged();

    // Grows whenever a component is added or removed anywhere or an object changes its parent, so a
    // component that caches what it found around it (a collider's rigid body) knows when to look again.
    static std::uint64_t structureVersion();

    // Game objects that exist now, in every world (made and not yet freed; a destroyed object counts
    // until the end-of-frame flush frees it). The soak reads it between battles to see that nothing
    // is left behind.
    static int LiveCount();

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string name);
    static void StructureChanged();
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursively(int scene);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string template_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    int layer_ = 0;
    int scene_ = 0;
    int slot_ = -1; // index in the world's object table
};

} // namespace engine

#include "engine/scene/Component.h"
#include "engine/scene/HookAccess.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // The component is exactly a T: its per-frame hooks are T's, known here.
    Component* base = raw;
    base->batches_ = HookAccess::For<T>();
    base->hooks_ = base->batches_->hooks;
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject()->GetComponentsInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
