#pragma once
// The object-template registry. A template is a named builder that makes a fresh hierarchy with its
// components; instantiating runs the builder with activation held back, so Awake and OnEnable see the
// complete hierarchy, as they would for a copy of an authored object.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// A reference to a registered template by name; empty when it names nothing.
struct Prefab {
    std::string name;
    bool valid() const;
    explicit operator bool() const { return valid(); }
};

class Templates {
public:
    using Builder = std::function<GameObject*()>;

    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Clear();
    // The template of that name, or none (the caller logs what it expected).
    static std::optional<Prefab> Load(std::string_view name);

    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

} // namespace engine
