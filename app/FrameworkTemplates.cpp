/*
 * Registers the tick manager's builder under the name in its singleton attribute, so the
 * template's key follows the attribute while the object's own name is fixed here.
 */
#include "app/FrameworkTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "framework/tick/TickManager.h"

namespace app {

void RegisterFrameworkTemplates() {
    using Corvane::Core::Runtime::TickManager::TickManager;
    engine::Templates::Register(TickManager::GetSingletonAttribute().Name, [] {
        engine::GameObject* root = engine::GameObject::Create("UpdateManager");
        root->AddComponent<TickManager>();
        return root;
    });
}

} // namespace app
