#include "app/ContentCheck.h"

#include <algorithm>
#include <map>

#include "app/BattleTemplates.h"
#include "core/ContentLoader.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/ui/SpriteLibrary.h"
#include "enemies/EnemyAnimation.h"
#include "player/PlayerAnimation.h"
#include "services/NotificationConfig.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// The controllers the game plays, each with the functions its receiver handles.
std::map<std::string, std::vector<std::string>> PlayedControllers() {
    const std::vector<std::string> officer(PlayerAnimation::kEventFunctions.begin(), PlayerAnimation::kEventFunctions.end());
    std::map<std::string, std::vector<std::string>> played;
    played[kZombieAnimator] = {EnemyAnimation::kEventFunctions.begin(), EnemyAnimation::kEventFunctions.end()};
    played["PoliceShop"] = officer;
    for (WeaponType gun : EnumMembers<WeaponType>())
        if (gun != WeaponType::None) played["Police_" + std::string(EnumName(gun))] = officer;
    return played;
}

void CheckAnimators(const fs::path& directory, ContentVerdict& verdict) {
    const fs::path folder = directory / "animators";
    std::error_code ec;
    if (!fs::exists(folder, ec)) return; // a folder without animators plays the built-in poses only
    engine::PoseLibrary poses;
    const auto controllers = engine::AnimatorControllerLoader(poses).LoadDirectory(folder, verdict.errors);
    verdict.animators = controllers.size();
    const auto played = PlayedControllers();
    for (const auto& entry : played) {
        const std::string& name = entry.first; // plain names: clang 14 cannot capture a binding
        const std::vector<std::string>& functions = entry.second;
        std::string known;
        for (const auto& f : functions) known += (known.empty() ? "" : ", ") + f;
        const auto it = std::find_if(controllers.begin(), controllers.end(), [&](const auto& c) { return c->name == name; });
        const std::string file = (folder / (name + ".json")).string();
        if (it == controllers.end()) {
            if (!fs::exists(file, ec)) verdict.errors.push_back(file + ": /: missing: the game plays this controller");
            continue;
        }
        for (std::size_t l = 0; l < (*it)->layers.size(); ++l) {
            const auto& states = (*it)->layers[l].states;
            for (std::size_t s = 0; s < states.size(); ++s) {
                for (std::size_t e = 0; e < states[s].clip.events.size(); ++e) {
                    const std::string& function = states[s].clip.events[e].function;
                    if (std::find(functions.begin(), functions.end(), function) != functions.end()) continue;
                    verdict.errors.push_back(file + ": /layers/" + std::to_string(l) + "/states/" + std::to_string(s) +
                                             "/events: '" + function + "' is no function of the receiver (" + known +
                                             "): the moment it marks would never arrive");
                }
            }
        }
    }
}

void CheckInterfaceAndReminders(const fs::path& directory, ContentVerdict& verdict) {
    std::error_code ec;
    const fs::path sprites = directory / "sprites.json";
    if (fs::exists(sprites, ec)) {
        std::vector<engine::SpriteError> errors;
        engine::SpriteLibrary::Load(sprites.string(), errors);
        for (const engine::SpriteError& error : errors) verdict.errors.push_back(error.ToString());
    }
    const fs::path reminders = directory / NotificationConfig::kFileName;
    if (fs::exists(reminders, ec)) {
        std::string error;
        if (!NotificationConfig::Load(reminders.string(), error)) verdict.errors.push_back(error);
    }
}

} // namespace

ContentVerdict CheckContentFolder(const fs::path& directory) {
    ContentVerdict verdict;
    ContentLoadResult data = ContentLoader::Load(directory);
    for (const ContentError& error : data.errors) verdict.errors.push_back(error.ToString());
    try {
        CheckAnimators(directory, verdict);
        CheckInterfaceAndReminders(directory, verdict);
    } catch (const std::exception& e) {
        verdict.errors.push_back(directory.string() + ": cannot be checked: " + e.what());
    }
    if (verdict.errors.empty()) verdict.assets = std::move(data.assets);
    return verdict;
}

} // namespace app
