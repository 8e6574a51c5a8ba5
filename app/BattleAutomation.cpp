/*
 * Ties a run's options to the battle scene and reports back what happened there.
 * AddBattleAutomation stores the options in the static settings behind Run() and registers the
 * callbacks; BuildAutomation later reads those settings to set up the level start and the bot. The
 * settings outlive the scene's objects, so a rebuilt object picks up the current skill and knows
 * whether the level was already started. WriteBattleState and ProvideResult only read the live
 * controller and officer, and leave early when either is absent.
 */
#include "app/BattleAutomation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/BattleBot.h"
#include "app/BotLoadout.h"
#include "app/LevelStarter.h"
#include "app/PlayOptions.h"
#include "battle/BattleRecap.h"
#include "battle/GameController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "core/events/PlayerDieEvent.h"
#include "enemies/EnemyBase.h"
#include "engine/automation/Automation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"

namespace app {
namespace {

constexpr const char* kWinPanel = "WinPanel";
constexpr const char* kLosePanel = "LosePanel";

struct Settings {
    std::optional<int> level;
    std::string bot = "none";
    std::uint32_t seed = 0;
    std::optional<BotLoadout> loadout;
    bool levelStarted = false;  // once per run: later loads of the main scene start nothing
    bool battleSeen = false;
};
Settings& Run() {
    static Settings settings;
    return settings;
}

// Looked up by name at each call instead of being kept, since the object can be built again; null
// while no such object exists.
BattleBot* CurrentBot() {
    engine::GameObject* host = engine::GameObject::Find(kBattleAutomationTemplate);
    return host ? host->GetComponent<BattleBot>() : nullptr;
}

// The death recap, once the officer died in the battle on show; null otherwise.
nlohmann::json RecapState(const BattleRecap* recap) {
    // Must come before killedBy is dereferenced below. The returned nullptr becomes a JSON null,
    // so the "recap" key is still present while the officer lives.
    if (!recap || !recap->officerDied()) return nullptr;
    nlohmann::json byKind = nlohmann::json::object();
    for (const auto& [kind, damage] : recap->damageByKind) byKind[std::string(EnumName(kind))] = damage;
    return {{"killedBy", {{"kind", std::string(EnumName(recap->killedBy->kind))}, {"blow", recap->killedBy->blow}}},
            {"damageByKind", byKind},
            {"kills", recap->kills},
            {"shots", recap->shots},
            {"hits", recap->hits},
            {"accuracy", recap->accuracy()},
            {"timeSurvived", recap->timeSurvived}};
}

void WriteBattleState(nlohmann::json& state) {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    state["recap"] = RecapState(controller->GetComponent<BattleRecap>());
    state["battle"] = {{"totalEenemyDieInLevel", controller->totalEenemyDieInLevel},
                       {"totalEnemyDieInWave", controller->totalEnemyDieInWave},
                       {"totalEnemyDieInTurn", controller->totalEnemyDieInTurn},
                       {"waveIndex", controller->waveIndex},
                       {"turnIndex", controller->turnIndex},
                       {"totalEnemy", controller->totalEnemy},
                       {"zombiesAlive", controller->CountZombiesAlive()}};
    PlayerBase* officer = controller->playerController();
    // The battle counters are already written by now, so a dump without an officer just lacks the
    // "officer" key.
    if (!officer) return;
    WeaponBase* gun = officer->equippedWeapon;
    const Vec3 at = officer->transform().position();
    state["officer"] = {{"Hp", officer->Hp},
                        {"position", {at.x, at.y, at.z}},
                        {"weaponType", std::string(EnumName(officer->EquippedWeaponType()))},
                        {"ammunitionCurrent", gun ? gun->GetAmmunitionCurrent() : 0},
                        {"ammunitionTotal", gun ? gun->GetAmmunitionTotal() : 0}};
}

void ProvideResult(engine::RunResult& result) {
    GameController* controller = GameController::Instance();
    GameManager* manager = GameManager::Instance();
    // With no controller, manager or profile the result keeps the values it came with.
    if (!controller || !manager || !manager->PlayerProfile()) return;
    // GameLevel counts from zero here: a stored 0 is reported as level 1.
    result.level = manager->PlayerProfile()->GameLevel + 1;
    result.kills = controller->totalEenemyDieInLevel;
    result.money = manager->PlayerProfile()->Money;
    PlayerBase* officer = controller->playerController();
    const bool battle = SceneViewManager::Instance() && SceneViewManager::Instance()->sceneView == SceneViewType::GamePlay;
    // Outside a battle level, kills and money are still filled in, while hp and outcome stay as
    // they were.
    if (!battle || !officer) return;
    result.hp = static_cast<float>(officer->Hp);
    // The run ends with the result panel up, as a player sees it.
    auto shown = [](const char* name) { return engine::UISystem::IsPanelVisible(name); };
    // Both the battle's state and its visible panel are required. Between the officer's death and
    // the lose panel, for instance, the outcome is left untouched.
    if (controller->IsBattleWon() && shown(kWinPanel)) result.outcome = "win";
    else if (officer->CheckPlayerIsDie() && shown(kLosePanel)) result.outcome = "lose";
}

engine::GameObject* BuildAutomation() {
    engine::GameObject* root = engine::GameObject::Create(kBattleAutomationTemplate);
    LevelStarter* starter = root->AddComponent<LevelStarter>();
    // Pending only if a level was asked for and none has started in this run, so an object built
    // after the start gets a starter with nothing to do.
    starter->pending = Run().level.has_value() && !Run().levelStarted;
    starter->onStart = [] {
        // Set when the start happens, not when the object is built: an object rebuilt before that
        // still has its start pending.
        Run().levelStarted = true;
        if (Run().loadout && GameManager::Instance()) Run().loadout->Apply(*GameManager::Instance());
    };
    BattleBot* bot = root->AddComponent<BattleBot>();
    // Seeded at each build, so a rebuilt bot repeats the same sequence of draws from its
    // beginning.
    bot->SetSeed(Run().seed);
    // An unreadable skill is refused by SetSkill, which leaves a new bot idle.
    bot->SetSkill(Run().bot);
    return root;
}

} // namespace

void AddBattleAutomation(const PlayOptions& options) {
    // Clears what an earlier call left, levelStarted included, before the new options are copied
    // in.
    Run() = Settings{};
    Run().level = options.level;
    Run().bot = options.bot;
    Run().seed = options.seed;
    std::string error;
    Run().loadout = BotLoadout::Parse(options.loadout, error);
    engine::Templates::Register(kBattleAutomationTemplate, BuildAutomation);
    engine::Automation::AddStateContributor("battle", WriteBattleState);
    engine::Automation::SetResultProvider(ProvideResult);
    engine::Automation::SetBotDriver([](const std::string& skill) {
        // Stored even when no bot exists yet, so that the next one built starts with this skill.
        Run().bot = skill;
        if (BattleBot* bot = CurrentBot()) bot->SetSkill(skill);
    });
}

} // namespace app

