#include "app/Scenes.h"

#include "app/BattleScene.h"
#include "app/FirstFrameAhead.h"
#include "app/MapMeshPrebuilder.h"
#include "app/PlayerTemplates.h"
#include "app/UITemplates.h"

#include "battle/GameController.h"
#include "core/GameManager.h"
#include "core/SceneTutorialTargetLookup.h"
#include "core/LoadingController.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/CameraViewport.h"
#include "player/PlayerShopView.h"
#include "sound/SoundController.h"

namespace app {
namespace {

void BuildLoadingScene(const std::shared_ptr<const ContentAssets>& content, std::optional<int> level,
                       const engine::AudioClipPtr& menuMusic) {
    engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    engine::GameObject::Create("FirstFrameAhead")->AddComponent<FirstFrameAhead>()->music = menuMusic;
    if (!content) return;
    auto* prebuilder = engine::GameObject::Create("MapMeshPrebuilder")->AddComponent<MapMeshPrebuilder>();
    prebuilder->content = content;
    prebuilder->catalogue = &BattleCatalogue();
    prebuilder->level = level;
}

// The battle controller shows and hides the interface's movement stick; the arsenal shows the shop
// preview's camera.
void ConnectBattleToInterface(engine::GameObject* ui) {
    if (!ui) return;
    engine::Transform* stick = ui->transform().FindDeep(SceneTutorialTargetLookup::kJoystickName);
    for (GameController* battle : engine::FindObjectsOfType<GameController>(true))
        battle->Joystick = stick ? stick->gameObject() : nullptr;
    // The arsenal lays the preview officer's camera into the part of the screen it leaves clear.
    engine::Transform* area = ui->transform().FindDeep(kShopPreviewArea);
    auto* viewport = area ? area->gameObject()->GetComponent<engine::CameraViewport>() : nullptr;
    auto* shop = engine::FindObjectOfType<PlayerShopView>(true);
    if (viewport && shop && shop->camera) viewport->SetCamera(shop->camera->GetComponent<engine::Camera>());
}

// Built as one construction, so no component wakes before the whole scene exists; components then
// wake in the order their objects are made here.
void BuildMainScene() {
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    engine::Templates::Instantiate("SceneViewManager");
    // Kept across scene loads: made once, with the first main scene.
    if (!SoundController::Instance()) engine::Templates::Instantiate("SoundController");
    BuildBattleScene();
    BuildPlayerScene();
    // Scene objects of the battle and the interface come here, before the application manager: its
    // Init binds the tutorial steps to interface objects, which must be awake and active by then.
    // Components that need the profile or the scheduler read them from Start on.
    ConnectBattleToInterface(engine::Templates::Instantiate("UIMainManager"));
    engine::Templates::Instantiate("GameManager");
    world.EndConstruction();
}

// Once per run: later loads of the main scene keep the level the player has reached since.
void ApplyLevelOption(int level) {
    ::PlayerProfile* profile = GameManager::Instance() ? GameManager::Instance()->PlayerProfile() : nullptr;
    if (!profile) return;
    profile->GameLevel = level - 1;
    if (!profile->tutorialProfile.IsComplete) profile->tutorialProfile.SetComplete();
}

} // namespace

void RegisterScenes(engine::World& world, std::optional<int> level, std::shared_ptr<const ContentAssets> content,
                    engine::AudioClipPtr menuMusic) {
    // Only the first loading scene knows which battle comes first.
    world.RegisterScene(0, [level, content, menuMusic, first = true]() mutable {
        BuildLoadingScene(first ? content : nullptr, level, menuMusic);
        first = false;
    });
    world.RegisterScene(1, [level, pending = level.has_value()]() mutable {
        BuildMainScene();
        if (pending) ApplyLevelOption(*level);
        pending = false;
    });
}

} // namespace app
