/*
 * Ties the application's life cycle to the player profile and the process scheduler. Content is
 * copied in first, then Init builds the scheduler and profile, which the frame, pause and quit
 * hooks use. Those hooks test both pointers, so a call that arrives before Init skips the work
 * instead of failing. The content getters at the end forward to the data tables.
 */
#include "core/GameManager.h"

#include "core/SceneTutorialTargetLookup.h"
#include "core/SceneViewManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

GameManager::GameManager() : tutorialTargets_(std::make_shared<SceneTutorialTargetLookup>()) {}
GameManager::~GameManager() = default;

// Copies every asset into the manager's own members. Call it before Init: Init binds the steps of
// this tutorialData, and a later assignment would overwrite the bound copy.
void GameManager::SetContent(const ContentAssets& assets) {
    spriteCollection = assets.spriteCollection;
    gameConfig = assets.gameConfig;
    weaponData = assets.weaponData;
    enemyData = assets.enemyData;
    playerData = assets.playerData;
    levelData = assets.levelData;
    mapInfo = assets.mapInfo;
    weaponArsenalData = assets.weaponArsenalData;
    moneyData = assets.moneyData;
    tutorialData = assets.tutorialData;
}

void GameManager::SetTutorialTargetLookup(std::shared_ptr<ITutorialTargetLookup> lookup) {
    tutorialTargets_ = std::move(lookup);
}

void GameManager::Init() {
    processManager_ = std::make_unique<Corvane::Core::Runtime::Process::ProcessManager>();
    SetUpApplication();
    playerProfile_ = std::make_unique<::PlayerProfile>();
    playerProfile_->Load();
    // Follows Load so that the loaded settings are the ones applied.
    playerProfile_->settingsProfile.Apply();
    // A null lookup leaves the tutorial steps unbound.
    if (tutorialTargets_) tutorialData.GetAllReferences(*tutorialTargets_);
}

void GameManager::SetUpApplication() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer)
        engine::Application::SetTargetFrameRate(kMobileFrameRate);
}

void GameManager::Start() {
    SceneViewManager* views = SceneViewManager::Instance();
    if (!views) {
        engine::Log::Error("GameManager: no SceneViewManager in the loaded scenes; the scene view stays unset");
        return;
    }
    views->sceneView = SceneViewType::RoomTesting;
}

void GameManager::Update() {
    if (processManager_) processManager_->UpdateProcesses(engine::Time::deltaTime());
}

void GameManager::OnApplicationPause(bool pause) {
    engine::Log::Info(std::string("---------------OnApplicationPause = ") + (pause ? "True" : "False"));
    if (pause && playerProfile_) {
        // Runs before Save so that the completion mark goes into the same save.
        playerProfile_->tutorialProfile.CheckCompleteTutorial();
        playerProfile_->Save();
    }
    // Only a resume that comes before any pause is Android's start-up notice. A manager made after
    // it (the main scene comes after the loading scene) first sees a pause, and every resume after a
    // pause is a return from the background that the scheduler must hear.
    if (pause) firstTIme = false;
    // On Android, a resume as the very first call stops here, and the next one reaches the
    // scheduler. The sequence pause, resume passes both on, because the pause has already cleared
    // the flag.
    if (!pause && firstTIme && engine::Application::platform() == engine::RuntimePlatform::Android) {
        firstTIme = false;
        engine::Log::Info("---------------OnApplicationPause: First time: pause = False");
        return;
    }
    if (processManager_) processManager_->PauseProcesses(pause);
}

void GameManager::OnApplicationQuit() {
    engine::Log::Info("---------------OnApplicationQuit");
    // Unlike a pause, quitting saves without the tutorial check.
    if (playerProfile_) playerProfile_->Save();
}

const RawEnemy& GameManager::GetEnemyData(EnemyType type) const { return enemyData.GetEnemyData(type); }

const RawWeapon& GameManager::GetWeaponData(WeaponType weapon) const { return weaponData.GetWeaponData(weapon); }

float GameManager::GetCameraShakeByWeapon(WeaponType weapon) const {
    return weaponData.GetCameraShakeByWeapon(weapon);
}

int GameManager::GetMoney(bool isWin) const {
    // Without a profile, level 0 is used.
    return moneyData.GetMoney(isWin, playerProfile_ ? playerProfile_->GameLevel : 0);
}
