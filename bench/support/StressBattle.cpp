/*
 * Brings a headless game session to a battle with a fixed number of zombies and keeps it there for
 * measuring. Start writes a private copy of the content with its level and player data changed,
 * starts a session on it, steps frames until the battle exists, fills the crowd and then runs the
 * warm-up frames. Each stage needs the one before it, and the first to fail ends Start with its
 * error text. Everything on disk lives in one temporary folder, which the destructor removes after
 * the session is gone.
 */
#include "bench/support/StressBattle.h"

#include <chrono>
#include <fstream>
#include <unordered_set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "bench/support/AllocationCounter.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyBase.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEndlessTurn = 1000000;      // zombies in the one turn: the battle never ends
constexpr int kUnbreakableOfficer = 100000000;
constexpr int kSpawnsPerFrame = 25;        // the fill, spread so that no frame takes them all
// 36000 frames, ten minutes of game time at 60 frames a second; it bounds both the wait for the
// battle and the fill.
constexpr int kFrameLimit = 60 * 600;

// Keeps the folders of several battles in one process apart, as the process id does between
// processes.
int g_serial = 0;

// The view alone is not enough: Fill uses the controller straight after this has returned true.
bool InBattle() {
    const SceneViewManager* views = SceneViewManager::Instance();
    return views && views->sceneView == SceneViewType::GamePlay && GameController::Instance();
}

} // namespace

StressBattle::StressBattle(StressBattleOptions options) : options_(std::move(options)) {
    dir_ = std::filesystem::temp_directory_path() /
           ("precinct-stress-" + std::to_string(::getpid()) + "-" + std::to_string(++g_serial));
}

// The order matters: the session is finished and destroyed before the application is reset, and
// the folder it was given for data and content goes last. The error code keeps a failed removal
// from throwing out of the destructor.
StressBattle::~StressBattle() {
    if (session_) session_->Finish();
    session_.reset();
    engine::Application::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool StressBattle::WriteContent(std::string& error) {
    const auto source = std::filesystem::path(PRECINCT_SOURCE_DIR) / "content";
    const auto content = dir_ / "content";
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // Making the data folder also makes dir_, which the copy below needs, since it creates the
    // content folder but not that folder's parent.
    std::filesystem::create_directories(dir_ / "data", ec);
    std::filesystem::copy(source, content, std::filesystem::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy the content to " + content.string() + ": " + ec.message();
        return false;
    }
    nlohmann::json level = {{"LevelID", 1},          {"WaveId", 1},
                            {"MapID", options_.mapId}, {"MaxEnemyInScreen", options_.zombies},
                            {"EnemyType1", "Zombie1"}, {"EnemyCount1", kEndlessTurn}};
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // session reads it.
    std::ofstream(content / "LevelData.json") << nlohmann::json{{"rawLevelData", {{"rawLevels", {level}}}}}.dump(2);

    std::ifstream in(content / "RawPlayerData.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which the next
    // line turns into an error.
    nlohmann::json players = nlohmann::json::parse(in, nullptr, false);
    if (players.is_discarded() || !players.contains("rawPlayers")) {
        error = "cannot read RawPlayerData.json";
        return false;
    }
    for (auto& row : players["rawPlayers"]) row["HP"] = kUnbreakableOfficer;
    std::ofstream(content / "RawPlayerData.json") << players.dump(2);
    return true;
}

bool StressBattle::Start(int warmupFrames, std::string& error) {
    engine::Log::SetEcho(false);
    // The files must be in place before the session is made, as it is pointed at this folder.
    if (!WriteContent(error)) return false;
    app::PlayOptions play;
    play.headless = true;
    play.level = 1;
    play.bot = options_.bot;
    play.seed = options_.seed;
    play.dataDir = (dir_ / "data").string();
    play.contentDir = (dir_ / "content").string();
    session_ = std::make_unique<app::GameSession>(play);
    if (!session_->Start(error)) return false;
    if (!ReachBattle(error) || !Fill(error)) return false;
    for (int i = 0; i < warmupFrames; ++i) Frame();
    return true;
}

bool StressBattle::ReachBattle(std::string& error) {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        const auto begin = Clock::now();
        // Clock and span start afresh on every pass, so the figures kept are those of the one
        // frame that brought the battle up, not of the loading before it.
        const AllocationSpan allocations;
        Frame();
        if (InBattle()) {
            startFrameSeconds_ = std::chrono::duration<double>(Clock::now() - begin).count();
            startFrameAllocations_ = allocations.Taken();
            return true;
        }
    }
    error = "the battle never started";
    return false;
}

bool StressBattle::Fill(std::string& error) {
    // The schedule's delay and its first spawn; then the batch is filled here and the schedule,
    // which would add one a second beyond it, is stopped. Refills on kills are the controller's.
    for (int i = 0; i < static_cast<int>(GameController::kScheduleDelay * 60) + 2; ++i) Frame();
    // Fetched only after the frames above have run, and used without a null check: ReachBattle
    // must have succeeded first.
    GameController* controller = GameController::Instance();
    controller->StopCroutineSpawnEnemy();
    // Alive is asked again before each spawn, so the fill stops at the target. With 30 wanted, 1
    // present and none lost, the first pass spawns 25 and the second the last 4.
    for (int frame = 0; frame < kFrameLimit && Alive() < options_.zombies; ++frame) {
        const EnemyInfo turn{EnemyType::Zombie1, kEndlessTurn, {}};
        // The count bounds the pass even if a spawn adds nobody, so frames keep running and the
        // frame limit can end the fill.
        for (int i = 0; i < kSpawnsPerFrame && Alive() < options_.zombies; ++i)
            controller->SpawnEnemy(EnemyType::Zombie1, turn);
        Frame();
    }
    // The loop also ends at the frame limit, so the crowd is counted once more to tell success
    // from running out of frames.
    if (Alive() >= options_.zombies) return true;
    error = "the battle held " + std::to_string(Alive()) + " zombies, not " + std::to_string(options_.zombies);
    return false;
}

void StressBattle::Frame() { session_->Frame(engine::HeadlessDriver::kDefaultStep); }

// Gives 0 when there is no controller. It walks the controller's whole list on each call, skipping
// null entries, inactive objects and zombies that are dying or dead.
int StressBattle::Alive() const {
    const GameController* controller = GameController::Instance();
    if (!controller) return 0;
    // A set of pointers, so a zombie listed more than once counts once.
    std::unordered_set<const EnemyBase*> alive;
    for (const engine::Ref<EnemyBase>& entry : controller->Zombies) {
        EnemyBase* zombie = entry.get();
        if (zombie && zombie->gameObject()->activeInHierarchy() && !zombie->CheckEnemyDie()) alive.insert(zombie);
    }
    return static_cast<int>(alive.size());
}

} // namespace bench
