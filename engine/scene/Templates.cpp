/*
 * Keeps a process-wide map from names to builder functions and turns a name into a live hierarchy.
 * Each Instantiate overload ends in one shared build step, which looks the name up, runs the
 * builder, then places the root. An unregistered name is logged there and yields null, while Load
 * reports it without logging.
 */
#include "engine/scene/Templates.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::Builder>& Registry() {
    static std::unordered_map<std::string, Templates::Builder> registry;
    return registry;
}

GameObject* Build(const Prefab& prefab, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    auto it = Registry().find(prefab.name);
    if (it == Registry().end()) {
        Log::Error("Object template '" + prefab.name + "' is not registered.");
        return nullptr;
    }
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* root = it->second();
    if (root) {
        root->SetTemplateName(prefab.name);
        // The parent comes first because position and rotation are world values, converted through
        // it. Under an unrotated, unscaled parent at x = 10, position x = 12 gives local x = 2.
        if (parent) root->transform().SetParent(parent, false);
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    }
    world.EndConstruction();
    return root;
}
} // namespace

bool Prefab::valid() const { return !name.empty() && Templates::Has(name); }

// A name registered again takes the new builder.
void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }
bool Templates::Has(std::string_view name) { return Registry().count(std::string(name)) > 0; }
void Templates::Clear() { Registry().clear(); }

std::optional<Prefab> Templates::Load(std::string_view name) {
    if (!Has(name)) return std::nullopt;
    return Prefab{std::string(name)};
}

GameObject* Templates::Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }
GameObject* Templates::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}
GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Instantiate(Prefab{std::string(name)}, parent);
}

} // namespace engine
