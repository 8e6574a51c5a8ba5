#include "app/CoreTemplates.h"

#include "app/BattleScene.h"

#include "core/ContentAssets.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

namespace app {

void RegisterCoreTemplates(std::shared_ptr<const ContentAssets> content) {
    engine::Templates::Register("Services", [] {
        engine::GameObject* services = engine::GameObject::Create("Services");
        // The configuration comes first: the advertising manager reads it on its first frame.
        services->AddComponent<RemoteConfigControl>();
        services->AddComponent<AdsManager>();
        return services;
    });
    engine::Templates::Register("GameManager", [content] {
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        GameManager* manager = object->AddComponent<GameManager>();
        manager->SetContent(*content);
        manager->objectPool = &BattleCatalogue();
        return object;
    });
    engine::Templates::Register("SceneViewManager", [] {
        engine::GameObject* object = engine::GameObject::Create("SceneViewManager");
        object->AddComponent<SceneViewManager>();
        return object;
    });
}

} // namespace app
