#include "app/SoakRun.h"

#include <algorithm>
#include <filesystem>

#include <stdlib.h>

#include "app/BotLoadout.h"
#include "app/ContentCheck.h"
#include "app/ContentDirectory.h"
#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "battle/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ProcessMemory.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/pool/FastPoolManager.h"

namespace app {
namespace {

constexpr int kSoakFinger = 10;            // apart from the bot's, the stick's and the script's
constexpr double kBetweenPresses = 0.25;   // seconds: a panel answers a tap before the next one
constexpr double kSceneSettles = 1.0;      // seconds after leaving for the menu before looking at it
constexpr double kAbandonAfter = 3.0;      // seconds of play in a battle that is left unfinished

// The menu's road into a battle, as a player taps it.
const std::vector<const char*> kMenuToBattle{"BattleBtn", "ButtonStardard", "NextBtnSelectMode", "startBtnShop"};
const std::vector<const char*> kPauseHome{"PauseBtn", "PauseHomeBtn"};

bool Reachable(const char* name) {
    const engine::RectTransform* element = engine::UISystem::FindElement(name);
    return element && engine::UISystem::IsReachable(*element);
}

void Tap(const char* name) {
    const auto at = engine::Automation::LocateElement(name);
    if (!at) return;
    engine::Input::QueuePointer({kSoakFinger, *at, engine::PointerPhase::Down});
    engine::Input::QueuePointer({kSoakFinger, *at, engine::PointerPhase::Up});
}

int LastLevelOf(const std::string& contentDir) {
    ContentCheckResult check = CheckContent(ResolveContentDirectory(contentDir));
    return check.ok() ? static_cast<int>(check.data.assets->levelData.levels.size()) : 0;
}

std::string Panels() {
    std::string names;
    for (const std::string& name : engine::UISystem::VisiblePanelNames()) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

// The heap a string or a list holds of its own (short text lives inside the string).
std::size_t BlocksOf(const std::string& text) {
    return text.capacity() > std::string().capacity() ? engine::ProcessMemory::BlockBytes(text.data()) : 0;
}

template <class T>
std::size_t BlocksOf(const std::vector<T>& list) {
    return list.capacity() > 0 ? engine::ProcessMemory::BlockBytes(list.data()) : 0;
}

} // namespace

std::size_t SoakRecord::BytesOf(const SoakSample& s) {
    std::size_t bytes = BlocksOf(s.skill) + BlocksOf(s.outcome) + BlocksOf(s.firstProblem) + BlocksOf(s.pools);
    for (const SoakPoolSample& pool : s.pools) bytes += BlocksOf(pool.name);
    return bytes;
}

std::size_t SoakRecord::heldBytes() const { return BlocksOf(samples_) + samplesBytes_; }

const SoakSample& SoakRecord::Add(SoakSample sample) {
    const std::size_t heap = engine::ProcessMemory::HeapInUse();
    const std::size_t bytes = BytesOf(sample);
    sample.heap = heap - heldBytes() - bytes;
    samplesBytes_ += bytes;
    return samples_.emplace_back(std::move(sample)); // a move: the sample's blocks stay as they are
}

SoakRun::SoakRun(SoakOptions options) : options_(std::move(options)) {}

bool SoakRun::Play(const std::function<void(const SoakSample&)>& onBattle) {
    // The plan: every level of the range (the content's last unless given) with each skill.
    const int levels = LastLevelOf(options_.contentDir);
    if (options_.lastLevel <= 0) options_.lastLevel = levels;
    if (options_.firstLevel < 1 || options_.lastLevel < options_.firstLevel || options_.lastLevel > levels) {
        error_ = "no levels " + std::to_string(options_.firstLevel) + " to " + std::to_string(options_.lastLevel) +
                 " to play: the content's levels run from 1 to " + std::to_string(levels);
        return false;
    }
    schedule_.emplace(options_.firstLevel, options_.lastLevel, options_.skills);
    // A new player's data folder, kept for the whole soak and removed after it.
    char pattern[] = "/tmp/precinct-soak-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    if (!folder) {
        error_ = "no temporary data folder";
        return false;
    }
    const bool ok = PlaySession(folder, onBattle);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok;
}

bool SoakRun::PlaySession(const std::string& folder, const std::function<void(const SoakSample&)>& onBattle) {
    // The first battle starts as --level starts one (the tutorial marked done); the bot plays all.
    PlayOptions play;
    play.headless = true;
    play.level = schedule_->Current().level;
    play.bot = schedule_->Current().skill;
    play.seed = options_.seed;
    play.loadout = "best";
    play.dataDir = folder;
    play.contentDir = options_.contentDir;
    engine::LogCapture log;
    GameSession session(play);
    if (!session.Start(error_)) return false;
    bool ok = true;
    while (ok && static_cast<int>(record_.size()) < options_.battles) {
        // Frame's false only says that the first battle (the --level one) is over: play on.
        session.Frame(engine::HeadlessDriver::kDefaultStep);
        if (!session.error().empty() || session.engine().quitting()) {
            error_ = "after battle " + std::to_string(record_.size()) + ": " +
                     (session.error().empty() ? std::string("the game quit") : session.error());
            return false;
        }
        CountProblems(log);
        const std::size_t before = record_.size();
        ok = Step(session.runTime());
        if (record_.size() > before && onBattle) onBattle(record_.samples().back());
    }
    session.Finish();
    return ok;
}

void SoakRun::CountProblems(engine::LogCapture& log) {
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Info) continue;
        ++(entry.level == engine::LogLevel::Error ? errors_ : warnings_);
        if (firstProblem_.empty()) firstProblem_ = entry.text;
    }
    log.Clear(); // its storage stays: the capture costs the heap nothing after the first frames
}

bool SoakRun::Step(double now) {
    PressDue(now);
    switch (phase_) {
    case Phase::AwaitBattle:
        if (presses_.empty() && NewBattleBegun()) StartBattle(now);
        break;
    case Phase::Abandon:
        if (now - battleStart_ >= kAbandonAfter) {
            Press(kPauseHome, now);
            phase_ = Phase::AwaitMenu;
        }
        break;
    case Phase::InBattle: {
        const engine::RunResult result = engine::Automation::Result();
        if (result.outcome != "none") EndBattle(result.outcome, result.kills, now);
        else if (now - battleStart_ > options_.battleLimit) EndBattle("none", result.kills, now);
        return true; // a battle's own limit stands in for the stuck check
    }
    case Phase::AwaitResultPanel:
        // The rating prompt rises over the win panel until it is answered.
        if (Reachable("LaterBtn")) Tap("LaterBtn");
        if (Reachable(pending_.outcome == "win" ? "NextBtn" : "TryAgainBtn")) LeaveBattle(now);
        break;
    case Phase::AwaitMenu:
        if (presses_.empty() && now - lastPress_ >= kSceneSettles && Reachable(kMenuToBattle.front())) {
            SetUpNext(true);
            Press(kMenuToBattle, now);
            phase_ = Phase::AwaitBattle;
        }
        break;
    }
    if (now - lastProgress_ > options_.stuckLimit) {
        const char* awaited = !presses_.empty()              ? presses_.front()
                              : phase_ == Phase::AwaitMenu   ? kMenuToBattle.front()
                              : phase_ == Phase::AwaitBattle ? "the battle to begin"
                                                             : "the result panel's button";
        return Fail(awaited);
    }
    return true;
}

bool SoakRun::NewBattleBegun() const {
    if (!engine::Trace::recording()) return false;
    const std::int64_t begunAt = engine::Time::frameCount() - engine::Trace::frames();
    GameController* controller = GameController::Instance();
    return begunAt > leftAtFrame_ && controller && controller->playerController();
}

void SoakRun::StartBattle(double now) {
    battleStart_ = lastProgress_ = now;
    if (abandonNext_) {
        abandonNext_ = false;
        phase_ = Phase::Abandon;
        return;
    }
    // Each battle's peak need is its own.
    if (auto* manager = Corvane::Core::Runtime::Pool::FastPoolManager::Instance())
        for (const auto& [id, pool] : manager->Pools()) pool->ResetPeak();
    pending_ = SoakSample{};
    pending_.battle = static_cast<int>(record_.size()) + 1;
    pending_.level = schedule_->Current().level;
    pending_.skill = schedule_->Current().skill;
    pending_.route = schedule_->route();
    warnings_ = errors_ = 0;
    firstProblem_.clear();
    phase_ = Phase::InBattle;
}

void SoakRun::EndBattle(const std::string& outcome, int kills, double now) {
    pending_.outcome = outcome;
    pending_.kills = kills;
    pending_.seconds = static_cast<double>(engine::Trace::frames()) * engine::HeadlessDriver::kDefaultStep;
    lastProgress_ = now;
    if (outcome != "none") {
        phase_ = Phase::AwaitResultPanel;
        return;
    }
    LeaveBattle(now);
}

void SoakRun::LeaveBattle(double now) {
    record_.Add(Measure());
    leftAtFrame_ = engine::Time::frameCount();
    lastProgress_ = now;
    switch (schedule_->Advance(pending_.outcome)) {
    case SoakRoute::Next:
        SetUpNext(false);
        Press({"NextBtn"}, now);
        phase_ = Phase::AwaitBattle;
        break;
    case SoakRoute::TryAgain:
        SetUpNext(false);
        Press({"TryAgainBtn"}, now);
        phase_ = Phase::AwaitBattle;
        break;
    case SoakRoute::Home:
        Press({"LoseHomeBtn"}, now);
        phase_ = Phase::AwaitMenu;
        break;
    case SoakRoute::PauseHome:
    case SoakRoute::Start:
        if (pending_.outcome == "win") {
            // Next starts the following level; that battle is left from the pause panel.
            Press({"NextBtn"}, now);
            abandonNext_ = true;
            phase_ = Phase::AwaitBattle;
        } else {
            Press(kPauseHome, now);
            phase_ = Phase::AwaitMenu;
        }
        break;
    }
}

void SoakRun::SetUpNext(bool setLevel) {
    const SoakBattlePlan& plan = schedule_->Current();
    engine::Automation::DriveBot(plan.skill);
    GameManager* manager = GameManager::Instance();
    PlayerProfile* profile = manager ? manager->PlayerProfile() : nullptr;
    if (!profile) return;
    if (setLevel) profile->GameLevel = plan.level - 1;
    // A player keeps what he bought: back at an early level he still has the guns of the furthest
    // one he reached (and the menu bar's Swap, shown for two guns, never meets an empty slot).
    furthestLevel_ = std::max(furthestLevel_, plan.level);
    std::string error;
    if (auto best = BotLoadout::Parse("best", error)) best->Apply(*manager, furthestLevel_ - 1);
}

void SoakRun::Press(std::vector<const char*> names, double now) {
    presses_.insert(presses_.end(), names.begin(), names.end());
    lastProgress_ = now;
}

void SoakRun::PressDue(double now) {
    if (presses_.empty() || now - lastPress_ < kBetweenPresses || !Reachable(presses_.front())) return;
    Tap(presses_.front());
    presses_.erase(presses_.begin());
    lastPress_ = lastProgress_ = now;
}

SoakSample SoakRun::Measure() const {
    SoakSample s = pending_;
    s.warnings = warnings_;
    s.errors = errors_;
    s.firstProblem = firstProblem_;
    s.objects = engine::GameObject::LiveCount();
    s.components = engine::Component::LiveCount();
    if (auto* manager = Corvane::Core::Runtime::Pool::FastPoolManager::Instance())
        for (const auto& [id, pool] : manager->Pools()) {
            const auto usage = pool->GetUsage();
            s.pooledObjects += usage.objects;
            s.pooledComponents += usage.components;
            s.pools.push_back(
                {pool->Name(), usage.size, usage.inUse, usage.peakInUse, usage.peakInUseEver, usage.reserved, usage.largestCopy});
        }
    s.rss = engine::ProcessMemory::ResidentBytes();
    return s;
}

bool SoakRun::Fail(const std::string& waitingFor) {
    error_ = "after battle " + std::to_string(record_.size()) + ": nothing moved for " +
             std::to_string(static_cast<int>(options_.stuckLimit)) + " s waiting for " + waitingFor +
             " (panels on show: " + Panels() + ")";
    return false;
}

} // namespace app
