/*
 * Ties a component's enabled state to its registration with the TickManager, creating that manager
 * on demand, and uses isAdded to remember whether there is anything to undo.
 */
#include "framework/tick/TickableBehaviour.h"

#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "framework/tick/TickManager.h"

namespace Corvane::Core::Runtime::TickManager {
namespace {
// The manager, made from its template the first time a tickable needs one.
TickManager* Manager() {
    if (TickManager* manager = TickManager::Instance()) return manager;
    const std::string name = TickManager::GetSingletonAttribute().Name;
    if (engine::Templates::Has(name)) {
        if (engine::GameObject* made = engine::Templates::Instantiate(name)) {
            // Making the object may already have set the instance, so it is asked again before the
            // component is looked up on the new object.
            if (TickManager* manager = TickManager::Instance()) return manager;
            return made->GetComponent<TickManager>();
        }
    }
    return nullptr;
}
} // namespace

void TickableBehaviour::OnTickableEnabled() {
    TickManager* manager = Manager();
    if (!manager) {
        // Nothing would ever tick this component.
        engine::Log::Error("TickableBehaviour on " + name() + ": there is no TickManager (object template \"" +
                           TickManager::GetSingletonAttribute().Name + "\") to register with.");
        // isAdded stays false, so a later disable has nothing to remove.
        return;
    }
    manager->AddTickable(this);
    isAdded = true;
}

void TickableBehaviour::OnTickableDisabled() {
    if (!isAdded) return;
    // Uses Instance() instead of Manager(), which could create a manager merely to leave it.
    if (TickManager* manager = TickManager::Instance()) manager->RemoveTickable(this);
    isAdded = false;
}

// Names this class, not the dynamic type, so subclasses share the id. An override must return the
// same value on adding and removing, since RemoveTickable finds the group by it.
int TickableBehaviour::GetId() { return static_cast<int>(typeid(TickableBehaviour).hash_code()); }

} // namespace Corvane::Core::Runtime::TickManager
