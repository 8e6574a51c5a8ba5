#pragma once
// Scene singletons: every manager derives from Singleton<T> and is reached through T::Instance().
//
// A concrete T may carry a SingletonAttribute by declaring
//     static SingletonAttribute GetSingletonAttribute() { return {"GameManager", true}; }
// which names the object template to make the instance from and whether it survives scene loads.
//
// Creation hook (Awake): a copy that finds another live T destroys its own object at the end of the
// frame and does not run Init(); otherwise the instance is resolved and Init() runs once.
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace Corvane::Core::Runtime::Singleton {

struct SingletonAttribute {
    std::string Name;           // object template to create the instance from; empty: cannot be created
    bool IsDontDestroy = false; // the instance's object survives scene loads
    SingletonAttribute() = default;
    explicit SingletonAttribute(std::string name) : Name(std::move(name)) {}
    SingletonAttribute(std::string name, bool isDontDestroy) : Name(std::move(name)), IsDontDestroy(isDontDestroy) {}
};

// Same shape, carried by no class; kept for content that names it.
struct PrefabAttribute {
    std::string Name;
    bool Persistent = false;
    PrefabAttribute() = default;
    explicit PrefabAttribute(std::string name) : Name(std::move(name)) {}
    PrefabAttribute(std::string name, bool persistent) : Name(std::move(name)), Persistent(persistent) {}
};

std::string DemangledTypeName(const char* mangled);

template <class T>
class Singleton : public engine::Component {
public:
    // The resolved instance, or null. Only the class itself sets it.
    static T* Instance() { return instance_.get(); }

    virtual void Init() = 0;

protected:
    void Awake() override {
        const bool duplicate = engine::FindObjectsOfType<T>().size() >= 2;
        if (duplicate) engine::Destroy(gameObject());
        GetInstance();
        if (!duplicate) Init();
    }

private:
    static constexpr bool kHasAttribute = requires { T::GetSingletonAttribute(); };

    static std::string TypeName() { return DemangledTypeName(typeid(T).name()); }

    static void GetInstance() {
        if (instance_) return;
        SingletonAttribute attribute;
        if constexpr (kHasAttribute) attribute = T::GetSingletonAttribute();
        std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (found.empty()) {
            CreateFromTemplate(attribute);
            return;
        }
        instance_ = found.front();
        if (found.size() > 1) {
            engine::Log::Warning("There is more than one instance of Singleton of type \"" + TypeName() +
                                 "\". Keeping the first. Destroying the others.");
            for (size_t i = 1; i < found.size(); ++i) engine::DestroyImmediate(found[i]->gameObject());
        }
        if (attribute.IsDontDestroy) engine::DontDestroyOnLoad(instance_->gameObject());
    }

    static void CreateFromTemplate(const SingletonAttribute& attribute) {
        const std::string type = TypeName();
        if (!kHasAttribute) {
            engine::Log::Error(type + "class does not have SingletonAttribute ! Please add SingletonAttribute for " + type);
        } else if (attribute.Name.empty()) {
            engine::Log::Error("Singleton " + type + ": its object template cannot be found (the attribute names none).");
        } else if (auto prefab = engine::Templates::Load(attribute.Name)) {
            engine::GameObject* made = engine::Templates::Instantiate(*prefab);
            if (made) {
                instance_ = made->GetComponent<T>();
                made->SetName(type);
                return;
            }
        } else {
            engine::Log::Error("Singleton " + type + ": its object template '" + attribute.Name +
                               "' cannot be found. Please put the template into the application's resources.");
        }
        instance_.reset();
    }

    static inline engine::Ref<T> instance_;
};

// Identical twin over the serializable component base; nothing derives from it.
template <class T>
class SerializedSingleton : public Singleton<T> {};

} // namespace Corvane::Core::Runtime::Singleton
