// What one frame of a battle costs with N zombies on the map: the controller's per-frame step, every
// zombie's state machine and checks (front box scans, path requests), the crowd, the animators and
// the bites on an officer who stands his ground and never falls.
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/BattleScene.h"
#include "app/BattleTemplates.h"
#include "battle/GameController.h"
#include "battle/ObjectPool.h"
#include "core/ContentLoader.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/StandingOfficer.h"

namespace {

// Builds a whole battle in its constructor and runs it until it is full, so that Frame() measures
// a settled fight. Check ready() first: a failed set-up is reported only there.
class Battle {
public:
    explicit Battle(int zombies) : driver_(engine_) {
        engine::Log::SetEcho(false);
        // The process id keeps two benchmark processes from sharing a preference file.
        dir_ = std::filesystem::temp_directory_path() / ("precinct-bench-battle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        store_ = engine::PreferenceStore::Open((dir_ / "prefs.db").string());
        engine::Preferences::Use(store_.get());
        const auto content = std::filesystem::path(PRECINCT_SOURCE_DIR) / "content";
        engine_.AddSystem<engine::TweenManager>();
        engine_.AddSystem<engine::AnimationSystem>()->LoadControllers(content / "animators");
        auto loaded = ContentLoader::Load(content);
        // Leaves ready_ false; the destructor can still run, as it relies on nothing set up below.
        if (!loaded.ok()) return;
        ContentAssets assets = *loaded.assets;
        // One turn holding every zombie at once, so they all enter and stay.
        LevelInfo level;
        // With 60 zombies this gives one wave with one entry of 60 and a screen limit of 60, so
        // the limit holds nobody back.
        level.MapId = 1;
        level.MaxEnemyInScreen = zombies;
        level.WaveInfos.push_back(WaveInfo{{EnemyInfo{EnemyType::Zombie1, zombies, {}}}});
        assets.levelData.levels = {level};

        app::RegisterBattleTemplates(pool_);
        engine::Templates::Register("StandingOfficer", [] {
            engine::GameObject* root = engine::GameObject::Create("StandingOfficer");
            root->AddComponent<StandingOfficer>()->playerData.HP = 200;
            return root;
        });
        // The list is indexed by PlayerType value: the empty element 0 stands for None, and the
        // officer of value 1 becomes the standing one.
        pool_.players = {{}, {"StandingOfficer"}};

        engine::World& world = engine::World::Current();
        world.BeginConstruction();
        engine::GameObject::Create("SceneViewManager")->AddComponent<SceneViewManager>();
        app::BuildBattleScene();
        GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetContent(assets);
        manager->objectPool = &pool_;
        world.EndConstruction();
        // Set before the first step, so that no frame runs with the tutorial still open.
        manager->PlayerProfile()->tutorialProfile.IsComplete = true;
        driver_.Step(1);
        GameController::Instance()->SetInfoBattle();
        // Everyone in, and the first ones already biting.
        driver_.RunUntil([&] { return static_cast<int>(GameController::Instance()->Zombies.size()) == zombies; },
                         60 * (5 + zombies));
        driver_.Step(60 * 8);
        // Counted again after the 480 extra frames, so a battle that never filled, or has since
        // lost a zombie, is not measured.
        ready_ = static_cast<int>(GameController::Instance()->Zombies.size()) == zombies;
    }
    // Preferences holds a plain pointer to the store, so it is detached before the store is freed,
    // and the store is released before its directory is removed.
    ~Battle() {
        engine::Templates::Clear();
        engine::Preferences::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ready() const { return ready_; }
    void Frame() { driver_.Step(1); }

private:
    // Order matters: driver_ is constructed from engine_, so engine_ must be declared first.
    // Members die in reverse, which lets the engine outlive the driver and the pool catalogue.
    engine::Engine engine_;
    engine::HeadlessDriver driver_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
    ObjectPool pool_;
    bool ready_ = false;
};

// Filling the battle happens before the loop and is not timed. The rounds share one battle, each
// carrying on from the frame before.
void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.ready()) {
        state.SkipWithError("the battle did not fill up");
        return;
    }
    for (auto _ : state) battle.Frame();
    // One item is one zombie for one frame: 100 frames with 20 zombies count as 2000, so the rate
    // shows how the cost per zombie changes with the crowd.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BattleFrame)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
