#include "framework/tick/TickableBehaviour.h"

#include <typeinfo>

#include "engine/log/Log.h"
#include "framework/tick/TickManager.h"

namespace Corvane::Core::Runtime::TickManager {

void TickableBehaviour::OnTickableEnabled() {
    TickManager* manager = TickManager::Instance();
    if (!manager) {
        // No "UpdateManager" in the scene: nothing would ever tick this component.
        engine::Log::Error("TickableBehaviour on " + name() + ": there is no TickManager to register with.");
        return;
    }
    manager->AddTickable(this);
    isAdded = true;
}

void TickableBehaviour::OnTickableDisabled() {
    if (!isAdded) return;
    if (TickManager* manager = TickManager::Instance()) manager->RemoveTickable(this);
    isAdded = false;
}

int TickableBehaviour::GetId() { return static_cast<int>(typeid(TickableBehaviour).hash_code()); }

} // namespace Corvane::Core::Runtime::TickManager
