#include "battle/GameController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/CameraController.h"
#include "battle/MapController.h"
#include "battle/ObjectPool.h"
#include "core/EventManager.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/GameManager.h"
#include "core/events/BattleSetUpEvent.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyBase.h"
#include "engine/automation/Trace.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshGraph.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "player/InputController.h"
#include "player/PlayerBase.h"
#include "player/Sensor.h"
#include "sound/SoundController.h"
#include "ui/FadeBackground.h"
#include "ui/GamePlayPanel.h"
#include "ui/PanelRating.h"
#include "ui/UIMainManager.h"
#include "ui/WinPanel.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

namespace {
SceneViewType CurrentView() { return SceneViewManager::Instance()->sceneView; }
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
// The interface root, or null in scenes without one (tests of the battle alone).
UIMainManager* Interface() { return UIMainManager::Instance(); }
} // namespace

// --- lifecycle ---

void GameController::Init() {
    if (!input) input = engine::FindObjectOfType<InputController>(true);
    if (input) input->SetInit(this);
}

void GameController::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&GameController::EnemyDieEventCallback>(this));
    bus.AddListener(EventDelegate<ConpleteTutorialEvent>::Of<&GameController::ConpleteTutorialCallback>(this));
}

void GameController::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<EnemyDieEvent>::Of<&GameController::EnemyDieEventCallback>(this));
    bus.RemoveListener(EventDelegate<ConpleteTutorialEvent>::Of<&GameController::ConpleteTutorialCallback>(this));
}

void GameController::Start() {
    DisiableVideoTrailer();
    Show(testingRoomMap, true);
    enemyForwardNumber = GameManager::Instance()->gameConfig.enemyForwardNum;
    SpawnPlayerStart();
    FinishMusicBg();
}

void GameController::FinishMusicBg() {
    // The main music repeats for as long as this controller lives: each end plays it again. The
    // sound controller outlives the scene, so the chain holds a handle that turns stale with us.
    if (SoundController* sound = SoundController::Instance())
        sound->PlayMusic(SoundType::Main, [self = engine::Ref<GameController>(this)] {
            if (self) self->FinishMusicBg();
        });
}

void GameController::SpawnPlayerStart() {
    const Vec3 at = posSpawnPlayerStart ? posSpawnPlayerStart->position() : Vec3(0);
    cachePlayer = GameManager::Instance()->objectPool->InstantiatePlayer(PlayerType::Police, at);
    if (!cachePlayer) return;
    Show(Joystick, false);
    const auto& equips = GameManager::Instance()->PlayerProfile()->WeaponProfile.weaponEquips;
    const WeaponType w = equips.empty() ? WeaponType::None : static_cast<WeaponType>(equips[0]);
    cachePlayer->SetInfo(PlayerType::Police, w);
    playerController_ = cachePlayer;
    weaponEquip = w;
    if (boxTriggerEnemy) Show(boxTriggerEnemy->gameObject(), true);
    Show(playerRaycastShoot, true);
    AlignAimTarget(cachePlayer);
}

void GameController::AlignAimTarget(PlayerBase* officer) {
    if (officer && officer->aimTarget && officer->animTargetPositionDefault)
        officer->aimTarget->SetPosition(officer->animTargetPositionDefault->position());
}

// --- battle set-up and tear-down ---

void GameController::SetInfoBattle() {
    ResetData();
    if (Interface() && Interface()->fadeBackground) Interface()->fadeBackground->BgChangeSceneFace();
    Zombies.clear();
    spawnedInBattle_ = 0;
    if (cachePlayer && cachePlayer->gameObject()) Show(cachePlayer->gameObject(), false);
    SceneViewManager::Instance()->sceneView = SceneViewType::GamePlay;
    levelInfo = GameManager::Instance()->levelData.GetCurrentLevel(GameManager::Instance()->PlayerProfile()->GameLevel);
    hasLevel = true;
    battleWon = false;
    engine::Trace::Begin();
    totalEnemy = levelInfo.GetTotalEnemyInLevel();
    // Each body is listed once: the prefilled pools bound the list.
    std::size_t bodies = 0;
    for (int kind = 1; kind <= static_cast<int>(EnemyType::Zombie4); ++kind)
        bodies += static_cast<std::size_t>(std::max(0, ZombiesNeeded(static_cast<EnemyType>(kind))));
    Zombies.reserve(bodies);
    // The front box can meet every body's detection volume at once.
    if (boxTriggerEnemy) boxTriggerEnemy->ReserveHits(bodies);
    PlaceMap();
    SpawnBattleOfficer();
    // So can his kick.
    if (PlayerBase* officer = playerController(); officer && officer->kickRaycast)
        officer->kickRaycast->ReserveHits(bodies);
    StartBattleRoutine(IePrefillZombies());
    StopCroutineSpawnEnemy();
    if (GameManager::Instance()->PlayerProfile()->tutorialProfile.IsComplete)
        crtSpawnEnemy = StartBattleRoutine(IeSpawnEenemy(levelInfo));
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(BattleSetUpEvent());
}

void GameController::PlaceMap() {
    mapType = static_cast<MapType>(levelInfo.MapId);
    MapController* map = GameManager::Instance()->objectPool->InstantiateMap(mapType, Vec3(0));
    mapController_ = map;
    if (!map) return;
    map->PlaceAt(GameManager::Instance()->mapInfo.GetMapInfo(levelInfo.MapId));
    StartBattleRoutine(IeScanMap(map));
}

void GameController::SpawnBattleOfficer() {
    const Vec3 at = mapController_ ? mapController_->GetPosition() : Vec3(0);
    PlayerBase* officer = GameManager::Instance()->objectPool->InstantiatePlayer(PlayerType::Police, at);
    playerController_ = officer;
    if (!officer) return;
    officer->SetInfo(PlayerType::Police, weaponEquip);
    if (cameraController) {
        cameraController->SetActiveBattleCamera();
        cameraController->SetTargetVirtualCam(&officer->transform());
        if (mapController_) cameraController->SetConfinerBox(mapController_->GetColliderLimitCamera());
        cameraController->xOffset = officer->transform().position().x;
    }
    if (Interface() && Interface()->gamePlayPanel) Interface()->gamePlayPanel->SetInfo();
    AlignAimTarget(officer);
    Show(Joystick, true);
    if (boxTriggerEnemy) Show(boxTriggerEnemy->gameObject(), true);
    Show(playerRaycastShoot, true);
}

void GameController::ResetData() {
    // The routines of the battle being torn down must not act on the next one.
    StopBattleRoutines();
    enemySpawnCountInTurn = totalEenemyDieInLevel = totalEnemyDieInTurn = totalEnemyDieInWave = 0;
    turnIndex = waveIndex = totalEnemyInTurn = turnCount = 0;
    isNextWave = false;
    turnEnding = false;
    ObjectPool* pool = GameManager::Instance()->objectPool;
    if (mapController_ && mapController_->gameObject()->activeSelf())
        pool->DestroyMap(mapType, mapController_->gameObject());
    if (PlayerBase* officer = playerController_.get()) {
        pool->DestroyPlayer(PlayerType::Police, officer->gameObject());
        playerController_.reset();
    }
    // Bodies already back in their pool are inactive and stay there.
    for (const engine::Ref<EnemyBase>& zombie : Zombies) {
        if (zombie && zombie->gameObject()->activeSelf()) pool->DestroyEnemy(zombie->enemyType, zombie->gameObject());
    }
    if (Interface() && Interface()->gamePlayPanel) Interface()->gamePlayPanel->ResetMoney();
}

// --- spawn schedule ---

engine::RoutineHandle GameController::StartBattleRoutine(engine::Routine routine) {
    std::erase_if(battleRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle.IsRunning()) battleRoutines.push_back(handle);
    return handle;
}

void GameController::StopBattleRoutines() {
    const std::vector<engine::RoutineHandle> running = std::move(battleRoutines);
    battleRoutines.clear();
    for (const engine::RoutineHandle& handle : running)
        if (handle.IsRunning()) StopRoutine(handle);
    crtSpawnEnemy = {};
}

void GameController::StopCroutineSpawnEnemy() {
    if (crtSpawnEnemy.IsRunning()) StopRoutine(crtSpawnEnemy);
    crtSpawnEnemy = {};
}

engine::Routine GameController::IeSpawnEenemy(LevelInfo _levelInfo) {
    levelInfo = std::move(_levelInfo);
    maxEnemyInScreen = levelInfo.MaxEnemyInScreen;
    co_await engine::Wait{kScheduleDelay};
    Show(testingRoomMap, false);
    while (waveIndex < static_cast<int>(levelInfo.WaveInfos.size())) {
        // Only a wave's first turn runs nested here; IeNexTurn starts the later ones.
        co_await IeSpawnTurn(levelInfo.WaveInfos[static_cast<size_t>(waveIndex)].EnemyInfos);
        co_await engine::Until{[this] { return isNextWave; }};
        isNextWave = false;
    }
}

engine::Routine GameController::IeSpawnTurn(std::vector<EnemyInfo> enemys) {
    if (turnIndex < 0 || turnIndex >= static_cast<int>(enemys.size())) co_return;
    const EnemyInfo turn = enemys[static_cast<size_t>(turnIndex)];
    totalEnemyInTurn = turn.enemyCount;
    turnCount = static_cast<int>(enemys.size());
    turnEnding = false;
    // The first batch: at most maxEnemyInScreen zombies, one per second. Deaths during it bring
    // refills at once, and those count towards the turn, so the batch stops as soon as the whole
    // turn has come: a turn spawns exactly its enemyCount.
    const int batch = std::min(maxEnemyInScreen, totalEnemyInTurn);
    for (int j = 0; j < batch && enemySpawnCountInTurn < totalEnemyInTurn; ++j) {
        SpawnEnemy(turn.EnemyType, turn);
        co_await engine::Wait{kSpawnInterval};
    }
}

void GameController::SpawnEnemy(EnemyType type, const EnemyInfo& enemyInfo) {
    const Vec3 p = cameraController ? cameraController->GetPostionSpawnEnemy() : Vec3(0);
    const Vec3 at(p.x, 0, p.z);
    EnemyBase* zombie = GameManager::Instance()->objectPool->InstantiateEnemy(type, at);
    if (!zombie) return;
    zombie->SetInfo(GameManager::Instance()->GetEnemyData(type), type);
    zombie->transform().SetRotation(glm::angleAxis(glm::radians(-180.0f), Vec3(0, 1, 0)));
    zombie->transform().SetLocalScale(Vec3(kZombieScale));
    zombie->transform().SetPosition(at);
    // A body the pool hands out again keeps its first place in the list, where readers met it anyway
    // (the nearest of equals is the earlier entry).
    const auto listed = std::find_if(Zombies.begin(), Zombies.end(),
                                     [zombie](const engine::Ref<EnemyBase>& entry) { return entry.get() == zombie; });
    if (listed == Zombies.end()) Zombies.emplace_back(zombie);
    ++spawnedInBattle_;
    ++enemySpawnCountInTurn;
    const auto& runners = enemyInfo.EnemyRunAimIndexList;
    const bool runs = std::find(runners.begin(), runners.end(), enemySpawnCountInTurn) != runners.end();
    zombie->RunOrWalkAnimStart = runs ? "Run" : "Walk";
    zombie->StartCalculate();
    engine::Trace::Add("spawn", "%s %.3f %.3f %s", std::string(EnumName(type)).c_str(), at.x, at.z,
                       zombie->RunOrWalkAnimStart.c_str());
}

const EnemyInfo* GameController::CurrentTurn() const {
    if (waveIndex < 0 || waveIndex >= static_cast<int>(levelInfo.WaveInfos.size())) return nullptr;
    const auto& turns = levelInfo.WaveInfos[static_cast<size_t>(waveIndex)].EnemyInfos;
    if (turnIndex < 0 || turnIndex >= static_cast<int>(turns.size())) return nullptr;
    return &turns[static_cast<size_t>(turnIndex)];
}

int GameController::GetTotalEnemyInWave() const {
    if (waveIndex < 0 || waveIndex >= static_cast<int>(levelInfo.WaveInfos.size())) return 0;
    return levelInfo.WaveInfos[static_cast<size_t>(waveIndex)].GetTotalEnemyInWave();
}

void GameController::EnemyDieEventCallback(const EnemyDieEvent& e) {
    if (e.SceneView != SceneViewType::GamePlay) return;
    ++totalEenemyDieInLevel;
    ++totalEnemyDieInTurn;
    ++totalEnemyDieInWave;
    if (totalEenemyDieInLevel >= totalEnemy) {
        DeclareWin();
        return;
    }
    // Each turn ends once: its pause (or the wave's) is already running.
    if (battleWon || turnEnding) return;
    if (totalEnemyDieInWave >= GetTotalEnemyInWave()) {
        turnEnding = true;
        StartBattleRoutine(IeNexWave());
        return;
    }
    if (totalEnemyDieInTurn < totalEnemyInTurn) {
        // A turn too large for one batch: every death brings the next zombie until all have come.
        if (maxEnemyInScreen < totalEnemyInTurn && enemySpawnCountInTurn < totalEnemyInTurn) {
            engine::Log::Info("Spawn enemy continue!");
            if (const EnemyInfo* turn = CurrentTurn()) SpawnEnemy(turn->EnemyType, *turn);
        }
        return;
    }
    turnEnding = true;
    StartBattleRoutine(IeNexTurn());
}

void GameController::DeclareWin() {
    if (battleWon) return;
    // An officer who died first has lost: the last zombie's death (a blast that took him along, a
    // refill shot before he fell) wins nothing, and the lose panel stays the only result.
    PlayerBase* officer = playerController();
    if (officer && officer->CheckPlayerIsDie()) return;
    battleWon = true;
    engine::Trace::Add("win");
    engine::Trace::End();
    if (officer) officer->OnDisableJoyStick();
    StopCroutineSpawnEnemy();
    StopBattleRoutines();
    if (Interface() && Interface()->winPanel) Interface()->winPanel->SetInfo();
    if (Interface() && Interface()->panelRating) Interface()->panelRating->CheckShow();
}

engine::Routine GameController::IeNexTurn() {
    co_await engine::Wait{kPauseBetween};
    enemySpawnCountInTurn = 0;
    totalEnemyDieInTurn = 0;
    ++turnIndex;
    if (waveIndex < static_cast<int>(levelInfo.WaveInfos.size()))
        StartBattleRoutine(IeSpawnTurn(levelInfo.WaveInfos[static_cast<size_t>(waveIndex)].EnemyInfos));
}

engine::Routine GameController::IeNexWave() {
    enemySpawnCountInTurn = 0;
    totalEnemyDieInTurn = 0;
    totalEnemyDieInWave = 0;
    turnIndex = 0;
    ++waveIndex;
    co_await engine::Wait{kPauseBetween};
    isNextWave = true;
}

int GameController::ZombiesNeeded(EnemyType type) const {
    const int alive = levelInfo.GetMostAliveAtOnce(type);
    return std::min(levelInfo.GetTotalEnemyOfType(type), alive + (alive + 1) / 2);
}

engine::Routine GameController::IePrefillZombies() {
    // Not in the set-up frame, which places the map and the officer already; a kind's pool is made
    // in its own frame, then its missing bodies come a few a frame.
    ObjectPool* pool = GameManager::Instance()->objectPool;
    for (int kind = 1; kind <= static_cast<int>(EnemyType::Zombie4); ++kind) {
        const auto type = static_cast<EnemyType>(kind);
        const int needed = ZombiesNeeded(type);
        if (needed <= 0) continue;
        co_await engine::NextFrame{};
        int missing = needed - pool->CachedEnemies(type);
        const int perFrame = std::max(1, (missing + kPrefillFrames - 1) / kPrefillFrames);
        while (missing > 0) {
            co_await engine::NextFrame{};
            const int now = std::min(perFrame, missing);
            pool->PreloadEnemies(type, now);
            missing -= now;
        }
    }
    // Then the effect kinds' pools, one a frame: the first kick or poison cloud of a battle takes
    // its effect from a pool instead of building the pool mid-play.
    for (std::size_t kind = 1; kind < EnumCount<EffectType>(); ++kind) {
        co_await engine::NextFrame{};
        pool->PrepareEffect(static_cast<EffectType>(kind));
    }
}

engine::Routine GameController::IeScanMap(MapController* map) {
    co_await engine::Wait{kRescanDelay};
    if (map && map->PathGraph()) map->PathGraph()->Scan();
}

void GameController::ConpleteTutorialCallback(const ConpleteTutorialEvent&) {
    if (!HasLevel()) return; // no battle set up since the scene loaded
    // The tutorial can be marked complete more than once (a pause, then its last step): a second
    // schedule beside the first would spawn every turn twice, and one after the win would start
    // the level over.
    if (crtSpawnEnemy.IsRunning() || battleWon) return;
    crtSpawnEnemy = StartBattleRoutine(IeSpawnEenemy(levelInfo));
}

// --- per frame and queries ---

void GameController::Update() {
    PlayerBase* officer = playerController();
    if (!officer) return;
    const Vec3 at = officer->transform().position();
    offsetBoxTriggerEnemyToPlayer = Vec3(at.x, kAnchorHeight, at.z);
    if (CurrentView() != SceneViewType::RoomTesting && mapController_) {
        // In battle the box stays on the line of the spawn point while the officer moves sideways.
        offsetBoxTriggerEnemyToPlayer.x = mapController_->GetPosition().x;
        if (boxTriggerEnemy)
            boxTriggerEnemy->transform().SetPosition(offsetBoxTriggerEnemyToPlayer + Vec3(0, 0, kFrontBoxAhead));
    }
    if (playerRaycastShoot)
        playerRaycastShoot->transform().SetPosition(offsetBoxTriggerEnemyToPlayer + Vec3(0, 0, kShootSurfaceAhead));
}

EnemyBase* GameController::GetZombieNear() {
    PlayerBase* officer = playerController();
    if (!officer || Zombies.empty()) return nullptr;
    float best = 10000.0f;
    EnemyBase* answer = nullptr;
    const Vec3 from = officer->transform().position();
    for (const engine::Ref<EnemyBase>& entry : Zombies) {
        EnemyBase* zombie = entry.get();
        if (!zombie) continue;
        const float d = glm::distance(from, zombie->transform().position());
        if (best > d && !zombie->CheckEnemyDie() && zombie->gameObject()->activeInHierarchy() && d <= kNearRange) {
            answer = zombie;
            best = d;
        }
    }
    return answer;
}

int GameController::CountZombiesAlive() const {
    int living = 0;
    for (const engine::Ref<EnemyBase>& entry : Zombies) {
        EnemyBase* zombie = entry.get();
        if (zombie && !zombie->CheckEnemyDie() && zombie->gameObject()->activeInHierarchy()) ++living;
    }
    return living;
}

bool GameController::CheckEnemyFowardCanAttack() {
    if (!boxTriggerEnemy) return true;
    // Every running zombie asks, every few frames each: one scan a frame answers them all, made
    // again when a zombie came or died since (the crowd moves them once a frame, after Update).
    const FrontBoxScan now{engine::Time::frameCount(), spawnedInBattle_, totalEenemyDieInLevel};
    if (!(now == frontBoxScan_)) {
        frontBoxScan_ = now;
        boxTriggerEnemy->Scan();
    }
    const auto& hits = boxTriggerEnemy->hits;
    return hits.empty() || static_cast<int>(hits.size()) < enemyForwardNumber;
}

bool GameController::CheckCanMoveForward() {
    if (!boxTriggerEnemy) return true;
    boxTriggerEnemy->Scan();
    return boxTriggerEnemy->hits.empty();
}

void GameController::ActiveVideoTrailer() { Show(shopPreviewCamera, true); }

void GameController::DisiableVideoTrailer() { Show(shopPreviewCamera, false); }

void GameController::SetEquipWeapon(PlayerBase* player) {
    if (player && weapon != WeaponType::None) player->SetEquipWeapon(weapon);
}
