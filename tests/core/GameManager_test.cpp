/*
 * Runs the game manager inside a stepped engine and checks its table lookups, start-up, per-frame
 * scheduling, saving and survival across scene loads. The fixture wakes a manager over small known
 * tables and temporary preferences, then the tests step frames or queue pause and quit messages.
 * Effects are read from a recording process, captured log lines, or a second profile loaded from
 * the store.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "core/SceneViewManager.h"
#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "support/TempPreferences.h"
#include "support/CaseName.h"

using namespace engine;
using Corvane::Core::Runtime::Process::Process;

namespace {

// Records the steps and pauses the scheduler hands it.
class RecordingProcess : public Process {
public:
    // Keeps one entry per call, so a test can check the number of frames as well as the size of
    // each step.
    void Update(float dt) override { steps.push_back(dt); }
    void Pause(bool isPause) override { pauses.push_back(isPause); }
    void OnBegin() override {}
    void OnTerminate() override {}
    std::vector<float> steps;
    std::vector<bool> pauses;
};

// Small tables whose rows are told apart by their values.
ContentAssets SmallContent() {
    // Weapon rows get Damage 100, 101, 102 and CameraShake 0.5, 1.5, 2.5; enemy rows get HP 10,
    // 20, 30, 40. A lookup that is off by one row therefore returns a visibly different number.
    ContentAssets content;
    for (int i = 0; i < 3; ++i) {
        RawWeapon row;
        row.Damage = 100 + i;
        row.CameraShake = 0.5f + i;
        content.weaponData.rawWeapons.push_back(row);
    }
    for (int i = 0; i < 4; ++i) {
        RawEnemy row;
        row.HP = 10 * (i + 1);
        content.enemyData.rawEnemys.push_back(row);
    }
    content.moneyData.rawMoneyBonuss = {{1, 50, 5}, {2, 60, 6}, {3, 70, 7}};
    return content;
}

class GameManagerTest : public EngineTest {
protected:
    // The application state is static and outlives the fixture, so a platform set by one test
    // would otherwise reach the next.
    ~GameManagerTest() override { Application::Reset(); }

    GameManager* MakeManager(const ContentAssets& content = SmallContent()) {
        // Made before the manager so that an instance exists when Init runs.
        GameObject::Create("SceneViewManager")->AddComponent<SceneViewManager>();
        GameObject* object = GameObject::Create("GameManager");
        // Adding a component to an active object would wake it at once, before SetContent has
        // supplied the tables.
        object->SetActive(false);
        GameManager* manager = object->AddComponent<GameManager>();
        manager->SetContent(content);
        object->SetActive(true); // wakes: Init runs
        return manager;
    }

    // Shares ownership with the scheduler, so the caller can read the records after the frames
    // have run.
    std::shared_ptr<RecordingProcess> Launch(GameManager& manager) {
        auto process = std::make_shared<RecordingProcess>();
        manager.ProcessManager()->LaunchProcess(process);
        return process;
    }

    TempPreferences prefs;
};

// Both lookups use the kind minus one, held within the table: None would give row -1 and reads row
// 0, while AA12 lies past the end and reads row 2.
TEST_F(GameManagerTest, WeaponLookupsFollowTheirIndexAndClampRules) {
    GameManager* manager = MakeManager();
    struct Case {
        WeaponType weapon;
        int dataRow;   // GetWeaponData
        int shakeRow;  // GetCameraShakeByWeapon
    };
    // Three rows: M1911, Baretta9, Magnum357; every later kind lies past the table.
    for (Case c : {Case{WeaponType::None, 0, 0}, Case{WeaponType::M1911, 0, 0}, Case{WeaponType::Baretta9, 1, 1},
                   Case{WeaponType::Magnum357, 2, 2}, Case{WeaponType::AA12, 2, 2}}) {
        const auto& rows = manager->weaponData.rawWeapons;
        // Compares addresses, not values: a lookup that returned a copy of the row would fail
        // here.
        EXPECT_EQ(&manager->GetWeaponData(c.weapon), &rows[c.dataRow]) << EnumName(c.weapon) << " reads in place";
        EXPECT_EQ(manager->GetCameraShakeByWeapon(c.weapon), rows[c.shakeRow].CameraShake) << EnumName(c.weapon);
    }
}

TEST_F(GameManagerTest, EnemyLookupReadsRowKindMinusOne) {
    GameManager* manager = MakeManager();
    EXPECT_EQ(manager->GetEnemyData(EnemyType::Zombie1).HP, 10);
    EXPECT_EQ(manager->GetEnemyData(EnemyType::Zombie2).HP, 20);
    EXPECT_EQ(manager->GetEnemyData(EnemyType::Zombie4).HP, 40);
}

TEST_F(GameManagerTest, MoneyRowFollowsThePlayersLevelAndStopsAtTheLastRow) {
    GameManager* manager = MakeManager();
    // The level is itself the row index, not a match on the row's first field: level 0 wins 50
    // from the row that starts with 1. Level 3 is one past the last row and stays on 70, as does
    // level 40.
    for (auto [level, win, lose] : {std::tuple{0, 50, 5}, {2, 70, 7}, {3, 70, 7}, {40, 70, 7}}) {
        manager->PlayerProfile()->GameLevel = level;
        EXPECT_EQ(manager->GetMoney(true), win) << level;
        EXPECT_EQ(manager->GetMoney(false), lose) << level;
    }
}

TEST_F(GameManagerTest, InitLoadsTheProfileAndTheFirstFrameShowsTheTestingRoom) {
    // Stored before the manager is made, because Init reads the profile while waking.
    prefs.store().SetInt("g_l", 4);
    prefs.store().SetInt("money", 321);
    GameManager* manager = MakeManager();
    ASSERT_NE(manager->PlayerProfile(), nullptr);
    ASSERT_NE(manager->ProcessManager(), nullptr);
    EXPECT_EQ(manager->PlayerProfile()->GameLevel, 4);
    EXPECT_EQ(manager->PlayerProfile()->Money, 321);
    // Waking alone leaves the view at Loading; the change to the testing room needs one frame.
    EXPECT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::Loading);
    driver.Step(1);
    EXPECT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
}

// Phones ask for 60 frames; the player's frame-rate setting (60 unless battery mode was chosen)
// then holds on every platform.
TEST_F(GameManagerTest, InitAsksForTheFrameRateThePlayerChose) {
    // 0 stands for no stored setting and has to come first, since a stored 30 stays in the
    // preferences for the rest of the test.
    for (int stored : {0, 30}) {
        if (stored) prefs.store().SetInt("fps", stored);
        for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer}) {
            Application::Reset();
            Application::SetPlatform(platform);
            GameManager manager;
            // Called directly on a manager that belongs to no game object, so no scene or frame
            // takes part.
            manager.Init();
            EXPECT_EQ(Application::targetFrameRate(), stored ? stored : 60) << Application::PlatformName(platform);
        }
    }
}

TEST_F(GameManagerTest, TheSchedulerAdvancesEveryFrameByTheScaledStep) {
    GameManager* manager = MakeManager();
    auto process = Launch(*manager);
    Time::SetTimeScale(0.5f);
    driver.Step(2);
    Time::SetTimeScale(0.0f);
    driver.Step(1);
    ASSERT_EQ(process->steps.size(), 3u);
    // A driver frame lasts 1/60 s, so half speed gives about 0.0083 s.
    EXPECT_FLOAT_EQ(process->steps[0], 0.5f / 60);
    EXPECT_FLOAT_EQ(process->steps[1], 0.5f / 60);
    EXPECT_FLOAT_EQ(process->steps[2], 0.0f) << "a frozen clock steps by nothing";
}

// One start-up and background scenario, with the calls and log lines it should produce.
struct PauseCase {
    const char* name;
    RuntimePlatform platform;
    bool managerFromStart;             // made before the engine's first frame (else a second later)
    std::vector<bool> trips;           // application pause (true) and resume (false), in order
    std::vector<bool> schedulerSees;   // what reaches the processes
    int firstTimeLines;                // "First time" log lines
    int resumeLines;                   // "= False" log lines (the start-up resume included)
};
// Found by the test library through argument-dependent lookup, so failures print the case name
// instead of raw bytes.
[[maybe_unused]] void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class GameManagerPause : public GameManagerTest, public ::testing::WithParamInterface<PauseCase> {};

// The engine sends what the platform sends: on Android a resume when the application starts.
TEST_P(GameManagerPause, OnlyAndroidsStartUpResumeStopsShortOfTheScheduler) {
    const PauseCase& c = GetParam();
    Application::SetPlatform(c.platform);
    LogCapture log;
    GameManager* manager = c.managerFromStart ? MakeManager() : nullptr;
    // Lets a second of frames pass, so a start-up resume has already been sent before a late
    // manager exists. The process is launched afterwards and records the trips alone; the start-up
    // resume shows in the log counts.
    driver.Step(60);
    if (!manager) manager = MakeManager();
    auto process = Launch(*manager);
    for (bool paused : c.trips) {
        engine.QueueApplicationPause(paused);
        // One frame per message delivers each trip before the next is queued.
        driver.Step(1);
    }
    EXPECT_EQ(process->pauses, c.schedulerSees);
    EXPECT_EQ(log.Count(LogLevel::Info, "---------------OnApplicationPause: First time: pause = False"),
              c.firstTimeLines);
    EXPECT_EQ(log.Count(LogLevel::Info, "---------------OnApplicationPause = True"),
              static_cast<int>(std::count(c.trips.begin(), c.trips.end(), true)));
    // The "First time" line has different text after the method name and is not counted here.
    // AndroidFromStart expects 3: the start-up resume and the two resumes in its trips.
    EXPECT_EQ(log.Count(LogLevel::Info, "---------------OnApplicationPause = False"), c.resumeLines);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, GameManagerPause,
    ::testing::Values(
        PauseCase{"AndroidFromStart", RuntimePlatform::Android, true, {true, false, true, false},
                  {true, false, true, false}, 1, 3},
        // The game's own road: the manager comes with the main scene, after the start-up resume,
        // so the first trip to the background is a whole one.
        PauseCase{"AndroidWithTheMainScene", RuntimePlatform::Android, false, {true, false}, {true, false}, 0, 1},
        PauseCase{"Linux", RuntimePlatform::LinuxPlayer, true, {true, false}, {true, false}, 0, 1},
        PauseCase{"IPhone", RuntimePlatform::IPhonePlayer, true, {true, false}, {true, false}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, PausingSavesTheProfileAndCompletesAStartedTutorial) {
    GameManager* manager = MakeManager();
    manager->PlayerProfile()->AddMoney(25);
    // Marks the first step done, which makes the tutorial a started one; pausing then completes
    // it.
    manager->PlayerProfile()->tutorialProfile.stepList[0] = 1;
    engine.QueueApplicationPause(true);
    driver.Step(1);

    // The result is read through a second profile, so it must have come from the store and not
    // from the manager's memory.
    prefs.Restart();
    PlayerProfile next;
    next.Load();
    // A new profile starts with 100, and 25 were added.
    EXPECT_EQ(next.Money, 125);
    EXPECT_TRUE(next.tutorialProfile.IsComplete);
}

// Differs from pausing in one respect: the finished step is saved, but the tutorial stays open.
TEST_F(GameManagerTest, QuittingSavesTheProfileWithoutCompletingTheTutorial) {
    GameManager* manager = MakeManager();
    manager->PlayerProfile()->AddLevel(2);
    manager->PlayerProfile()->tutorialProfile.stepList[0] = 1;
    LogCapture log;
    engine.QueueQuit();
    driver.Step(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "---------------OnApplicationQuit"));

    prefs.Restart();
    PlayerProfile next;
    next.Load();
    EXPECT_EQ(next.GameLevel, 2);
    EXPECT_FALSE(next.tutorialProfile.IsComplete);
    EXPECT_TRUE(next.tutorialProfile.CheckStepDone(TutorialStepType::ViewZombieStart));
}

TEST_F(GameManagerTest, ASecondSceneCopyLeavesTheKeptProfileAndSchedulerAlone) {
    // Each load of this scene builds another manager, as a scene containing one would.
    engine.world().RegisterScene(1, [this] { MakeManager(); });
    engine.world().LoadScene(1);
    GameManager* kept = GameManager::Instance();
    ASSERT_NE(kept, nullptr);
    ::PlayerProfile* profile = kept->PlayerProfile();
    // Makes the kept profile differ from a new one, 101 against 100, so a replacement would show
    // in the amount too.
    profile->AddMoney(1);
    engine.world().LoadSceneAsync(1);
    // The asynchronous load finishes over later frames, unlike the first load, whose manager is
    // there at once.
    driver.Step(2);
    EXPECT_EQ(GameManager::Instance(), kept);
    EXPECT_EQ(kept->PlayerProfile(), profile);
    EXPECT_EQ(kept->PlayerProfile()->Money, 101) << "the profile was not loaded again";
    // The second copy must be gone, not merely passed over by Instance.
    EXPECT_EQ(FindObjectsOfType<GameManager>().size(), 1u);
}

} // namespace
