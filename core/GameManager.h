#pragma once
// The application manager: holds the data assets, the player profile and the process scheduler,
// advances the scheduler every frame by the scaled frame time, saves the profile when the
// application is paused or quits, and answers the content lookups by kind.
//
// Init (once, from the singleton's creation hook): creates the scheduler, asks for 60 frames per
// second on phones, creates and loads the profile, binds the tutorial steps to their interface
// objects. First frame: the scene view becomes RoomTesting.
//
// Pause (true) saves the profile after marking a started tutorial complete. On Android a resume
// that comes before any pause is the platform's start-up notification, not a return from the
// background: it only clears `firstTIme` and does not reach the scheduler. A pause clears
// `firstTIme` too (a manager made after start-up never hears that notice), so every pause and
// every resume after one pauses or resumes all processes.
#include <memory>

#include "core/ContentAssets.h"
#include "core/PlayerProfile.h"
#include "core/Singleton.h"
#include "framework/process/ProcessManager.h"

class ITutorialTargetLookup;
class ObjectPool;

class GameManager : public Corvane::Core::Runtime::Singleton::Singleton<GameManager> {
    friend engine::HookAccess;

public:
    static Corvane::Core::Runtime::Singleton::SingletonAttribute GetSingletonAttribute() {
        return {"GameManager", true};
    }
    static constexpr int kMobileFrameRate = 60;

    GameManager();
    ~GameManager() override;

    // Data assets, set by the template from the content folder before the component wakes.
    SpriteCollection spriteCollection;
    GameConfig gameConfig;
    RawWeaponData weaponData;
    RawEnemyData enemyData;
    RawPlayerData playerData;
    LevelData levelData;
    RawMapInfoData mapInfo;
    WeaponArsenalData weaponArsenalData;
    RawMoneyBonusData moneyData;
    TutorialData tutorialData;
    // The spawn catalogue (templates of officers, zombies, maps, effects), set by the scene builder.
    ObjectPool* objectPool = nullptr;

    // Both null until Init ran.
    Corvane::Core::Runtime::Process::ProcessManager* ProcessManager() const { return processManager_.get(); }
    ::PlayerProfile* PlayerProfile() const { return playerProfile_.get(); }
    bool firstTIme = true;

    void Init() override;
    void SetContent(const ContentAssets& assets);
    // Where Init looks for the tutorial's interface objects (default: the loaded scenes).
    void SetTutorialTargetLookup(std::shared_ptr<ITutorialTargetLookup> lookup);

    // Content lookups; the tables are read in place. Stats rows are in kind order without None.
    const RawEnemy& GetEnemyData(EnemyType type) const;        // row type - 1
    const RawWeapon& GetWeaponData(WeaponType weapon) const;   // row max(weapon, 1) - 1
    float GetCameraShakeByWeapon(WeaponType weapon) const;     // row 0 for None, else weapon - 1, clamped
    // The money row of the player's level; a level past the table reads the last row.
    int GetMoney(bool isWin) const;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    void SetUpApplication();

    std::unique_ptr<Corvane::Core::Runtime::Process::ProcessManager> processManager_;
    std::unique_ptr<::PlayerProfile> playerProfile_;
    std::shared_ptr<ITutorialTargetLookup> tutorialTargets_;
};
