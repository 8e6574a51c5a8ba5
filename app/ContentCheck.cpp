#include "app/ContentCheck.h"

#include "core/ContentLoader.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/ui/SpriteLibrary.h"
#include "services/NotificationConfig.h"

namespace app {
namespace {

// The animation controllers of animators/, if the folder exists.
void CheckAnimators(const std::filesystem::path& directory, ContentCheckResult& result) {
    const std::filesystem::path folder = directory / "animators";
    if (!std::filesystem::is_directory(folder)) return;
    engine::PoseLibrary poses;
    result.animators = engine::AnimatorControllerLoader(poses).LoadDirectory(folder, result.errors).size();
}

void CheckSprites(const std::filesystem::path& directory, ContentCheckResult& result) {
    const std::filesystem::path sprites = directory / "sprites.json";
    if (!std::filesystem::exists(sprites)) return;
    std::vector<engine::SpriteError> errors;
    engine::SpriteLibrary::Load(sprites.string(), errors);
    for (engine::SpriteError& error : errors) {
        error.file = sprites.filename().string();
        result.errors.push_back(error.ToString());
    }
}

void CheckReminders(const std::filesystem::path& directory, ContentCheckResult& result) {
    const std::filesystem::path reminders = directory / NotificationConfig::kFileName;
    if (!std::filesystem::exists(reminders)) return;
    std::string error;
    if (!NotificationConfig::Load(reminders.string(), error)) {
        // Load names the file by the path it was given; here it is named within the folder.
        const std::string prefix = reminders.string() + ": ";
        if (error.rfind(prefix, 0) == 0) error = error.substr(prefix.size());
        result.errors.push_back(std::string(NotificationConfig::kFileName) + ": " + error);
    }
}

} // namespace

ContentCheckResult CheckContent(const std::filesystem::path& directory) {
    ContentCheckResult result;
    result.data = ContentLoader::Load(directory);
    for (const ContentError& error : result.data.errors) result.errors.push_back(error.ToString());
    CheckAnimators(directory, result);
    CheckSprites(directory, result);
    CheckReminders(directory, result);
    return result;
}

} // namespace app
