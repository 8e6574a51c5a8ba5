#include "app/LevelStarter.h"

#include "battle/GameController.h"
#include "core/SceneViewManager.h"

void LevelStarter::Update() {
    if (!pending) return;
    GameController* controller = GameController::Instance();
    SceneViewManager* views = SceneViewManager::Instance();
    if (!controller || !views || views->sceneView != SceneViewType::RoomTesting || !controller->playerController()) return;
    pending = false;
    if (onStart) onStart();
    controller->SetInfoBattle();
}
