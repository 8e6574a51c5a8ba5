/*
 * Checks a content folder and reports the outcome as text and an exit code. The folder is resolved
 * first, then checked; a valid result goes through the counting and summary helpers to standard
 * output, while errors go to standard error, followed by their total.
 */
#include "app/ValidateCommand.h"

#include <cstdio>

#include "app/ContentCheck.h"
#include "app/ContentDirectory.h"

namespace app {
namespace {
struct LevelCounts {
    int waves = 0;
    int turns = 0;
    int zombies = 0;
};

// Waves and turns are summed from list sizes: a level whose two waves hold 3 and 2 EnemyInfos adds
// 2 waves and 5 turns. The zombie total comes from the level itself.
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
    // The map figure leaves out one entry of rawMapInfos, so 6 entries print as 5 maps.
    std::printf("  %zu guns in %zu arsenal tabs, %zu zombie kinds, %zu maps, %zu tutorial steps\n",
                assets.weaponData.rawWeapons.size(), assets.weaponArsenalData.WeaponArsenalDict.size(),
                assets.enemyData.rawEnemys.size(), assets.mapInfo.rawMapInfos.size() - 1,
                assets.tutorialData.tutorialDataDict.size());
}
} // namespace

int RunValidate(const std::string& dir) {
    const std::filesystem::path directory = ResolveContentDirectory(dir);
    const ContentCheckResult check = CheckContent(directory);
    if (check.ok()) {
        // The assets are dereferenced only once ok() has held.
        PrintSummary(directory, *check.data.assets);
        std::printf("  %zu animation controllers\n", check.animators);
        return 0;
    }
    for (const std::string& error : check.errors) std::fprintf(stderr, "%s\n", error.c_str());
    const std::size_t count = check.errors.size();
    std::fprintf(stderr, "content %s: %zu error%s\n", directory.string().c_str(), count, count == 1 ? "" : "s");
    return 1;
}

} // namespace app
