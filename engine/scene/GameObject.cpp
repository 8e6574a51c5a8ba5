/*
 * Holds a game object's own state and tells the current World when a change may affect what is
 * active. Layer and scene changes run down the transform tree, while attaching a component or
 * changing parent also raises a global structure version. Messages go to the object's own
 * components, and a broadcast then repeats that for its descendants, parent before child.
 */
#include "engine/scene/GameObject.h"

#include <atomic>

#include "engine/scene/World.h"

namespace engine {

namespace {
std::atomic<int> g_liveObjects{0};
}

GameObject::GameObject(std::string name) : name_(std::move(name)) { g_liveObjects.fetch_add(1, std::memory_order_relaxed); }
GameObject::~GameObject() { g_liveObjects.fetch_sub(1, std::memory_order_relaxed); }

int GameObject::LiveCount() { return g_liveObjects.load(std::memory_order_relaxed); }

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

void GameObject::SetActive(bool active) {
    // Setting the value it already has costs no refresh. The new flag is stored first because
    // RefreshActive is handed just the object.
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    World::Current().RefreshActive(this);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    // Overwrites whatever layer a descendant had of its own.
    for (Transform* child : transform_.children()) child->gameObject()->SetLayerRecursively(layer);
}

int GameObject::sceneIndex() const { return scene_; }

void GameObject::SetSceneRecursively(int scene) {
    scene_ = scene;
    for (Transform* child : transform_.children()) child->gameObject()->SetSceneRecursively(scene);
}

namespace {
// One counter for all objects: a changed value says that some structure changed, not where.
std::uint64_t g_structureVersion = 0;
}

std::uint64_t GameObject::structureVersion() { return g_structureVersion; }
void GameObject::StructureChanged() { ++g_structureVersion; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    StructureChanged();
    Component* raw = component.get();
    // Set before the World hears of the component, since transform() and name() go through owner_.
    // The raw pointer was taken earlier because the move empties the unique_ptr.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    World::Current().OnComponentAdded(raw);
}

int GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    int handled = 0;
    // Index walk: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->IsAlive() && c->ReceiveMessage(name, arg)) ++handled;
    }
    return handled;
}

int GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
    int handled = SendMessage(name, arg);
    // Walks a copy, so a handler that changes the child list cannot upset the loop; children added
    // meanwhile are not visited. With 2 handlers here and 1 in a child, the result is 3.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) handled += child->gameObject()->BroadcastMessage(name, arg);
    return handled;
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().FindActive(name); }

// An object left without a parent keeps the scene it had. The scene is settled before the active
// state is refreshed.
void GameObject::OnParentChanged() {
    StructureChanged();
    // A child lives in its parent's scene.
    if (Transform* parent = transform_.parent()) SetSceneRecursively(parent->gameObject()->scene_);
    if (IsAlive()) World::Current().RefreshActive(this);
}

} // namespace engine
