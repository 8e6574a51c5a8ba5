#pragma once
// The battle controller: places the display officer in the testing room, builds a battle for the
// player's level (map, officer, camera), runs the level's spawn schedule (waves of turns, turns of
// zombies entering one per second, at most MaxEnemyInScreen of a turn in the first batch and the
// rest one for one as others die; a turn spawns exactly its count and ends once, with one pause),
// counts the deaths to the win (the level's last zombie dying while the officer lives), and answers
// the nearest-zombie and crowding queries.
//
// Routines: the schedule, every first batch, the pauses before a turn or a wave and the map rescan
// all run on this component and are tracked together; set-up, tear-down and the win stop every one
// of them, so none acts on the next battle's counters.
#include <vector>

#include "core/Enums.h"
#include "core/LevelInfo.h"
#include "core/MathTypes.h"
#include "core/Singleton.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}
class CameraController;
class EnemyBase;
class InputController;
class MapController;
class PlayerBase;
class Sensor;
class ConpleteTutorialEvent;
class EnemyDieEvent;

class GameController : public Corvane::Core::Runtime::Singleton::Singleton<GameController> {
    friend engine::HookAccess;

public:
    // Gives the aiming input its back-reference to this controller.
    void Init() override;

    void SetInfoBattle();
    void ResetData();
    void SpawnPlayerStart();
    void FinishMusicBg();
    void SpawnEnemy(EnemyType type, const EnemyInfo& enemyInfo);
    void EnemyDieEventCallback(const EnemyDieEvent& e);
    void ConpleteTutorialCallback(const ConpleteTutorialEvent& e);
    int GetTotalEnemyInWave() const;
    void StopCroutineSpawnEnemy();
    EnemyBase* GetZombieNear();
    // Living zombies of this battle.
    int CountZombiesAlive() const;
    // Zombies spawned since the battle's set-up, a pooled body counted once per life.
    std::size_t ZombiesSpawnedInBattle() const { return spawnedInBattle_; }
    bool CheckEnemyFowardCanAttack();
    bool CheckCanMoveForward();
    void ActiveVideoTrailer();
    void DisiableVideoTrailer();
    void SetEquipWeapon(PlayerBase* player);

    engine::Routine IeSpawnEenemy(LevelInfo _levelInfo);
    engine::Routine IeSpawnTurn(std::vector<EnemyInfo> enemys);
    engine::Routine IeNexTurn();
    engine::Routine IeNexWave();
    engine::Routine IeScanMap(MapController* map);
    // Builds, during the schedule's delay, the zombie bodies the level can have out at once, so that
    // no spawn of the battle builds one (see ZombiesNeeded).
    engine::Routine IePrefillZombies();
    // Bodies of a kind the level can have out at once: the most alive at once and half as many
    // again lying dead (a body lies 3 s, in which the officer shoots far fewer than half a batch),
    // never more than the level holds of the kind.
    int ZombiesNeeded(EnemyType type) const;

    // Properties.
    MapController* mapController() const { return mapController_; }
    PlayerBase* playerController() const { return playerController_.get(); }
    WeaponType weaponEquip = WeaponType::None;

    static constexpr float kScheduleDelay = 3.0f;  // seconds from set-up to the first zombie
    static constexpr float kSpawnInterval = 1.0f;  // between the zombies of a first batch
    static constexpr float kPauseBetween = 2.0f;   // before the next turn or wave
    static constexpr float kRescanDelay = 2.0f;
    static constexpr float kNearRange = 28.0f;     // GetZombieNear reach
    static constexpr float kZombieScale = 5.2f;
    static constexpr float kFrontBoxAhead = 2.0f;  // units along +z from the officer's anchor
    static constexpr float kShootSurfaceAhead = 23.0f;
    static constexpr float kAnchorHeight = 2.5f;
    static constexpr int kPrefillFrames = 60;      // frames the body prefill spreads its work over

    // Scene references (set by the scene builder).
    engine::GameObject* shopPreviewCamera = nullptr; // the shop preview's camera, shown by the trailer
    PlayerBase* cachePlayer = nullptr;
    InputController* input = nullptr;         // the aiming input; found in the scene when not set
    CameraController* cameraController = nullptr;
    engine::GameObject* Joystick = nullptr;   // the on-screen stick's object
    // The zombies of this battle, each body once in the order of its first spawn: the pool reuses
    // bodies, and a list of every life would grow for as long as the battle lasts. Readers skip the
    // dead and the inactive (bodies back in their pool).
    std::vector<engine::Ref<EnemyBase>> Zombies;
    engine::Transform* posSpawnPlayerStart = nullptr;
    Sensor* boxTriggerEnemy = nullptr;
    engine::GameObject* playerRaycastShoot = nullptr;
    engine::GameObject* testingRoomMap = nullptr;
    engine::RoutineHandle crtSpawnEnemy;

    // Counters of the running battle.
    int totalEenemyDieInLevel = 0;
    int totalEnemyDieInTurn = 0;
    int totalEnemyDieInWave = 0;
    int enemyForwardNumber = 0;
    int enemySpawnCountInTurn = 0;
    int totalEnemy = 0;
    int maxEnemyInScreen = 0;
    int totalEnemyInTurn = 0;
    int turnCount = 0;
    int turnIndex = 0;
    int waveIndex = 0;
    bool isNextWave = false;
    LevelInfo levelInfo;
    Vec3 offsetBoxTriggerEnemyToPlayer{0};
    WeaponType weapon = WeaponType::None;
    MapType mapType = MapType::None;

    // True once this battle's win was declared: the level's last zombie died while the officer
    // lived. From then on no zombie hurts him.
    bool IsBattleWon() const { return battleWon; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::RoutineHandle StartBattleRoutine(engine::Routine routine);
    void StopBattleRoutines();
    void DeclareWin();
    void PlaceMap();
    void SpawnBattleOfficer();
    void AlignAimTarget(PlayerBase* officer);
    bool HasLevel() const { return hasLevel; }
    // The turn at (waveIndex, turnIndex), or null when the indexes lie past the level.
    const EnemyInfo* CurrentTurn() const;

    MapController* mapController_ = nullptr;
    engine::Ref<PlayerBase> playerController_;
    std::vector<engine::RoutineHandle> battleRoutines;
    bool hasLevel = false;
    bool battleWon = false;
    // The current turn's last death has started its pause (the turn's or the wave's); cleared when
    // the next turn's first batch begins.
    bool turnEnding = false;
    // What the front box's last scan was made for: the frame, the zombies spawned and the deaths.
    struct FrontBoxScan {
        std::int64_t frame = -1;
        std::size_t spawned = 0;
        int deaths = 0;
        bool operator==(const FrontBoxScan&) const = default;
    };
    FrontBoxScan frontBoxScan_;
    std::size_t spawnedInBattle_ = 0;
};
