#pragma once
// A main scene for battle tests: scene view, application manager with content, pools with the
// spawn catalogue, the camera controller with its spawn points, and the battle controller, with a
// test officer as the officer template. The catalogue's templates are registered by the test
// (minimal ones by default, the game's own with UseGameTemplates()).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "app/BattleScene.h"
#include "app/BattleTemplates.h"
#include "core/ContentLoader.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/tween/TweenManager.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/pool/FastPoolManager.h"
#include "support/TempPreferences.h"
#include "support/TestOfficer.h"

class BattleWorld : public EngineTest {
protected:
    BattleWorld() {
        engine.AddSystem<engine::TweenManager>();
        engine.AddSystem<engine::AnimationSystem>()->LoadControllers(
            std::filesystem::path(PRECINCT_SOURCE_DIR) / "content" / "animators");
        auto loaded = ContentLoader::Load(std::filesystem::path(PRECINCT_SOURCE_DIR) / "content");
        EXPECT_TRUE(loaded.ok()) << "the game's content must load";
        if (loaded.ok()) content = *loaded.assets;
        engine::Templates::Register("TestOfficer", [] {
            engine::GameObject* root = engine::GameObject::Create("TestOfficer");
            root->AddComponent<TestOfficer>()->playerData.HP = 200;
            return root;
        });
        app::RegisterBattleTemplates(pool);
        pool.players = {{}, {"TestOfficer"}};
    }
    ~BattleWorld() override {
        // The world's own teardown calls no hooks; deactivating first lets every listener leave the
        // process-wide event bus before its component is freed.
        std::vector<engine::GameObject*> roots;
        engine::World::Current().ForEachObject([&](engine::GameObject* o) {
            if (!o->transform().parent()) roots.push_back(o);
        });
        for (engine::GameObject* root : roots) root->SetActive(false);
        engine::Templates::Clear();
    }

    // Builds the scene; call after adjusting `content` and `pool`.
    void BuildScene() {
        engine::World& world = engine::World::Current();
        world.BeginConstruction();
        engine::GameObject::Create("SceneViewManager")->AddComponent<SceneViewManager>();
        app::BuildBattleScene();
        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->SetContent(content);
        manager->objectPool = &pool;
        world.EndConstruction();
        manager->PlayerProfile()->tutorialProfile.IsComplete = true;
        controller = GameController::Instance();
        camera = controller->cameraController;
        driver.Step(1); // first frame: the testing room with the display officer
    }

    TestOfficer* Officer() const { return dynamic_cast<TestOfficer*>(controller->playerController()); }

    // Steps one frame at a time until `done` holds; records the frame of every new zombie.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            driver.Step(1);
            RecordSpawns();
        }
        return done();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step(1);
            RecordSpawns();
        }
    }
    // The controller lists each body once; a life begins where a listed body turns active (out of
    // its pool), and a dead body lies active for seconds before it goes back, so a life is seen.
    void RecordSpawns() {
        for (const auto& entry : controller->Zombies) {
            EnemyBase* zombie = entry.get();
            const bool active = zombie && zombie->gameObject()->activeSelf();
            bool& wasActive = activeAtLastRecord[zombie];
            if (active && !wasActive) {
                spawnLog.push_back(zombie);
                spawnFrames.push_back(engine::Time::frameCount());
            }
            wasActive = active;
        }
        EXPECT_EQ(spawnLog.size(), controller->ZombiesSpawnedInBattle()) << "a life began unseen";
    }
    void StartBattle() {
        controller->SetInfoBattle();
        setUpFrame = engine::Time::frameCount();
        spawnFrames.clear();
        spawnLog.clear();
        activeAtLastRecord.clear();
        RecordSpawns();
    }
    // A battle of one turn of `count` zombies of one kind, all allowed at once; runs until every one
    // has entered and returns them in spawn order. The scene is built on the first call; later calls
    // set up the next battle in it.
    std::vector<EnemyBase*> SpawnTurn(EnemyType type, int count) {
        LevelInfo level;
        level.MapId = 1;
        level.MaxEnemyInScreen = count;
        level.WaveInfos.push_back(WaveInfo{{EnemyInfo{type, count, {}}}});
        content.levelData.levels = {level};
        if (!controller) BuildScene();
        manager->levelData.levels = content.levelData.levels;
        StartBattle();
        RunUntil([&] { return spawnLog.size() == static_cast<size_t>(count); }, 200 + 60 * count);
        return spawnLog;
    }

    // One more zombie of `type` in the running battle, standing at `at` (x, z; on the ground).
    EnemyBase* SpawnAt(EnemyType type, Vec3 at) {
        controller->SpawnEnemy(type, EnemyInfo{type, 1, {}});
        RecordSpawns();
        EnemyBase* zombie = spawnLog.back();
        zombie->transform().SetPosition(Vec3(at.x, 0, at.z));
        return zombie;
    }

    // The zombies of the battle in spawn order, a pooled body once per life.
    std::vector<EnemyBase*> spawnLog;
    std::unordered_map<EnemyBase*, bool> activeAtLastRecord;

    // Frames from the set-up to the i-th spawn of the battle (0-based).
    std::int64_t SpawnFrame(size_t i) const { return spawnFrames.at(i) - setUpFrame; }
    EnemyBase* Zombie(size_t i) const { return spawnLog.at(i); }
    void Kill(size_t i) { Zombie(i)->TakeDamage(Zombie(i)->Hp); }

    TempPreferences prefs;
    ContentAssets content;
    ObjectPool pool;
    GameManager* manager = nullptr;
    CameraController* camera = nullptr;
    GameController* controller = nullptr;
    std::vector<std::int64_t> spawnFrames;
    std::int64_t setUpFrame = 0;
};
