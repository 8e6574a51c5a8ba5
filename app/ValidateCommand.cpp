#include "app/ValidateCommand.h"

#include <cstdio>

#include "app/ContentDirectory.h"
#include "core/ContentLoader.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/ui/SpriteLibrary.h"
#include "services/NotificationConfig.h"

namespace app {
namespace {
struct LevelCounts {
    int waves = 0;
    int turns = 0;
    int zombies = 0;
};

LevelCounts CountLevels(const LevelData& data) {
    LevelCounts counts;
    for (const LevelInfo& level : data.levels) {
        counts.waves += static_cast<int>(level.WaveInfos.size());
        for (const WaveInfo& wave : level.WaveInfos) counts.turns += static_cast<int>(wave.EnemyInfos.size());
        counts.zombies += level.GetTotalEnemyInLevel();
    }
    return counts;
}

void PrintSummary(const std::filesystem::path& dir, const ContentAssets& assets) {
    const LevelCounts counts = CountLevels(assets.levelData);
    std::printf("content %s: valid\n", dir.string().c_str());
    std::printf("  %zu levels, %d waves, %d turns, %d zombies\n", assets.levelData.levels.size(), counts.waves,
                counts.turns, counts.zombies);
    std::printf("  %zu guns in %zu arsenal tabs, %zu zombie kinds, %zu maps, %zu tutorial steps\n",
                assets.weaponData.rawWeapons.size(), assets.weaponArsenalData.WeaponArsenalDict.size(),
                assets.enemyData.rawEnemys.size(), assets.mapInfo.rawMapInfos.size() - 1,
                assets.tutorialData.tutorialDataDict.size());
}
// The animation controllers of animators/, if the folder exists; each error names file, path, reason.
std::vector<std::string> CheckAnimators(const std::filesystem::path& directory, std::size_t& loaded) {
    std::vector<std::string> errors;
    const std::filesystem::path folder = directory / "animators";
    if (!std::filesystem::is_directory(folder)) return errors;
    engine::PoseLibrary poses;
    loaded = engine::AnimatorControllerLoader(poses).LoadDirectory(folder, errors).size();
    return errors;
}
// The interface's picture recipes and the reminder texts, which the game reads at start-up.
std::vector<std::string> CheckInterfaceAndReminders(const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    const std::filesystem::path sprites = directory / "sprites.json";
    if (std::filesystem::exists(sprites)) {
        std::vector<engine::SpriteError> spriteErrors;
        engine::SpriteLibrary::Load(sprites.string(), spriteErrors);
        for (const engine::SpriteError& error : spriteErrors) errors.push_back(error.ToString());
    }
    const std::filesystem::path reminders = directory / NotificationConfig::kFileName;
    if (std::filesystem::exists(reminders)) {
        std::string error;
        if (!NotificationConfig::Load(reminders.string(), error)) errors.push_back(error);
    }
    return errors;
}
} // namespace

int RunValidate(const std::string& dir) {
    const std::filesystem::path directory = ResolveContentDirectory(dir);
    const ContentLoadResult result = ContentLoader::Load(directory);
    std::size_t animators = 0;
    std::vector<std::string> animatorErrors = CheckAnimators(directory, animators);
    for (std::string& error : CheckInterfaceAndReminders(directory)) animatorErrors.push_back(std::move(error));
    if (result.ok() && animatorErrors.empty()) {
        PrintSummary(directory, *result.assets);
        std::printf("  %zu animation controllers\n", animators);
        return 0;
    }
    for (const ContentError& error : result.errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    for (const std::string& error : animatorErrors) std::fprintf(stderr, "%s\n", error.c_str());
    const std::size_t count = result.errors.size() + animatorErrors.size();
    std::fprintf(stderr, "content %s: %zu error%s\n", directory.string().c_str(), count, count == 1 ? "" : "s");
    return 1;
}

} // namespace app
