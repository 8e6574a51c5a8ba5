/*
 * Checks a content folder, or one changed file of it, and gathers the errors as text in a single
 * result. CheckContent loads the data files first and then looks at the animators, the sprites and
 * the reminders; CheckContentFile picks the one check that reads the given file. Both share the
 * same helpers, which append to the result they are handed and carry on after an error, so one run
 * can report many. The animators are also compared with the list of controllers the game plays,
 * both for their presence and for the events in their clips.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/BattleTemplates.h"
#include "core/ContentLoader.h"
#include "engine/animation/AnimatorControllerLoader.h"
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
    // The names are built from the enum, so a new gun member at once demands a controller file of
    // its own in any folder that has animators.
    for (WeaponType gun : EnumMembers<WeaponType>())
        if (gun != WeaponType::None) played["Police_" + std::string(EnumName(gun))] = officer;
    return played;
}

// Every clip event of `controller` names one of `functions`; otherwise the moment it marks (a blow
// landing, an attack's end) never arrives and the battle waits for it for ever.
void CheckEvents(const engine::AnimatorController& controller, const std::vector<std::string>& functions,
                 const std::string& file, ContentCheckResult& result) {
    // The allowed functions are joined once for the message, so an error shows what could have
    // been written instead.
    std::string known;
    for (const auto& f : functions) known += (known.empty() ? "" : ", ") + f;
    for (std::size_t l = 0; l < controller.layers.size(); ++l) {
        const auto& states = controller.layers[l].states;
        for (std::size_t s = 0; s < states.size(); ++s) {
            for (const engine::AnimationEvent& event : states[s].clip.events) {
                if (std::find(functions.begin(), functions.end(), event.function) != functions.end()) continue;
                result.errors.push_back(file + ": layers[" + std::to_string(l) + "].states[" + std::to_string(s) +
                                        "].events: '" + event.function + "' is no function of the receiver (" + known +
                                        "): the moment it marks would never arrive");
            }
        }
    }
}

// A played controller's events; one the game plays must be there.
void CheckPlayed(const engine::AnimatorController* controller, const std::string& name, const fs::path& folder,
                 ContentCheckResult& result) {
    // Built on the first call and kept, since the enum and the function lists are fixed while the
    // program runs.
    static const auto played = PlayedControllers();
    const auto it = played.find(name);
    // A controller outside the played list passes without a look at its events, as no receiver is
    // known for it.
    if (it == played.end()) return;
    const std::string file = (folder.filename() / (name + ".json")).string();
    std::error_code ec;
    // A null controller does not prove a missing file: one that exists but could not be read also
    // arrives as null. Only a file that is really absent is called missing.
    if (controller) CheckEvents(*controller, it->second, file, result);
    else if (!fs::exists(folder / (name + ".json"), ec))
        result.errors.push_back(file + ": missing: the game plays this controller");
}

// The animation controllers of animators/, if the folder exists.
void CheckAnimators(const fs::path& directory, ContentCheckResult& result) {
    const fs::path folder = directory / "animators";
    std::error_code ec;
    if (!fs::exists(folder, ec)) return; // a folder without animators plays the built-in poses only
    engine::PoseLibrary poses;
    const auto controllers = engine::AnimatorControllerLoader(poses).LoadDirectory(folder, result.errors);
    result.animators = controllers.size();
    // Walks the controllers that are played, not those that were loaded; otherwise an absent one
    // would go unnoticed.
    for (const auto& entry : PlayedControllers()) {
        const auto it = std::find_if(controllers.begin(), controllers.end(),
                                     [&](const auto& c) { return c->name == entry.first; });
        CheckPlayed(it != controllers.end() ? it->get() : nullptr, entry.first, folder, result);
    }
    result.controllers = controllers;
}

// One controller of animators/ (`file` named within the content folder).
void CheckAnimator(const fs::path& directory, const fs::path& file, ContentCheckResult& result) {
    const fs::path folder = directory / "animators";
    // The stem is the key in the played list: "animators/PoliceShop.json" is looked up as
    // "PoliceShop".
    const std::string name = file.stem().string();
    std::error_code ec;
    std::shared_ptr<engine::AnimatorController> controller;
    // A deleted file skips the loader and goes on as null to CheckPlayed, which reports it if the
    // game plays that controller.
    if (fs::exists(directory / file, ec)) {
        engine::PoseLibrary poses;
        controller = engine::AnimatorControllerLoader(poses).LoadNamedFile(directory / file, file.generic_string(), result.errors);
    }
    result.animators = controller ? 1 : 0;
    CheckPlayed(controller.get(), name, folder, result);
}

void CheckSprites(const fs::path& directory, ContentCheckResult& result) {
    const fs::path sprites = directory / "sprites.json";
    std::error_code ec;
    // The picture recipes are optional: a folder without the file passes.
    if (!fs::exists(sprites, ec)) return;
    std::vector<engine::SpriteError> errors;
    engine::SpriteLibrary::Load(sprites.string(), errors);
    for (engine::SpriteError& error : errors) {
        // The loader was given the full path; the bare file name keeps the message in the form the
        // other errors have.
        error.file = sprites.filename().string();
        result.errors.push_back(error.ToString());
    }
}

void CheckReminders(const fs::path& directory, ContentCheckResult& result) {
    const fs::path reminders = directory / NotificationConfig::kFileName;
    std::error_code ec;
    if (!fs::exists(reminders, ec)) return;
    std::string error;
    // Only success or failure matters here, so the loaded texts are dropped.
    if (!NotificationConfig::Load(reminders.string(), error)) {
        // Load names the file by the path it was given; here it is named within the folder.
        const std::string prefix = reminders.string() + ": ";
        // rfind from position 0 can match only at the very start, so this tests for a prefix and
        // leaves any other message whole.
        if (error.rfind(prefix, 0) == 0) error = error.substr(prefix.size());
        result.errors.push_back(std::string(NotificationConfig::kFileName) + ": " + error);
    }
}

// The messages are copied into the common list because ok() looks only there; data keeps its own
// errors as well.
void TakeData(ContentLoadResult data, ContentCheckResult& result) {
    result.data = std::move(data);
    for (const ContentError& error : result.data.errors) result.errors.push_back(error.ToString());
}

} // namespace

ContentCheckResult CheckContent(const fs::path& directory) {
    ContentCheckResult result;
    // Runs ahead of the other checks so that the data files' errors lead the list.
    TakeData(ContentLoader::Load(directory), result);
    // Each reader tests a value's kind before reading it; should one slip, the folder is refused
    // rather than the program ended.
    try {
        CheckAnimators(directory, result);
        CheckSprites(directory, result);
        CheckReminders(directory, result);
    } catch (const std::exception& e) {
        // Errors found before the exception stay in the result, and this one is added after them.
        result.errors.push_back(directory.string() + ": cannot be checked: " + e.what());
    }
    return result;
}

ContentCheckResult CheckContentFile(const fs::path& directory, const fs::path& file, const ContentAssets& loaded) {
    ContentCheckResult result;
    const std::string name = file.generic_string();
    const auto& data = ContentLoader::kFiles;
    // A data file is reloaded against the loaded content and is finished here; the names below
    // belong to the other checks.
    if (std::find(data.begin(), data.end(), name) != data.end()) {
        TakeData(ContentLoader::Reload(directory, name, loaded), result);
        return result;
    }
    try {
        // Only files directly in animators/ count, as the parent path must match exactly; a JSON
        // file in a deeper folder matches no branch and passes.
        if (file.parent_path() == "animators" && file.extension() == ".json") CheckAnimator(directory, file, result);
        else if (name == "sprites.json") CheckSprites(directory, result);
        else if (name == NotificationConfig::kFileName) CheckReminders(directory, result);
    } catch (const std::exception& e) {
        result.errors.push_back(directory.string() + ": cannot be checked: " + e.what());
    }
    return result;
}

} // namespace app
