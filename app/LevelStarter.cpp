#include "app/LevelStarter.h"

#include "battle/GameController.h"
#include "core/SceneViewManager.h"
#include "ui/BottomBar.h"
#include "ui/UIMainManager.h"

void LevelStarter::Update() {
    if (!pending) return;
    GameController* controller = GameController::Instance();
    SceneViewManager* views = SceneViewManager::Instance();
    if (!controller || !views || views->sceneView != SceneViewType::RoomTesting || !controller->playerController()) return;
    pending = false;
    if (onStart) onStart();
    controller->SetInfoBattle();
    // As the arsenal's Battle does: the menu bar leaves when the battle comes.
    if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->bottomBar) ui->bottomBar->Hide();
}
