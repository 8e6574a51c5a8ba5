// The content check, for every data file: the first byte picks a file of a copy of the shipped
// content, the rest replaces it. The check gives a verdict without a crash or a throw; an accepted
// folder holds only what a battle can play (levels that end, zombies that move).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentCheck.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
const char* const kFiles[] = {"GameConfig.json",     "RawWeaponData.json",     "RawEnemyData.json",
                              "RawPlayerData.json",  "RawMapInfoData.json",    "RawMoneyBonusData.json",
                              "LevelData.json",      "WeaponArsenalData.json", "TutorialData.json",
                              "SpriteCollection.json", "AppSettings.json",     "sprites.json",
                              "NotificationConfig.json", "animators/Zombie.json", "animators/Police_M1911.json"};

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path d = fuzz::Scratch() / "content";
        fs::copy(PRECINCT_SOURCE_DIR "/content", d, fs::copy_options::recursive);
        return d;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fs::path file = Folder() / kFiles[data[0] % (sizeof kFiles / sizeof *kFiles)];
    const fs::path original = fs::path(PRECINCT_SOURCE_DIR "/content") / fs::relative(file, Folder());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    const app::ContentCheckResult verdict = app::CheckContent(Folder());
    if (verdict.ok()) {
        for (const LevelInfo& level : verdict.data.assets->levelData.levels) {
            fuzz::Require(level.GetTotalEnemyInLevel() >= 1 && level.GetTotalEnemyInLevel() <= 10000000,
                          "an accepted level holds from 1 to 10000000 zombies");
        }
        for (const RawEnemy& e : verdict.data.assets->enemyData.rawEnemys)
            fuzz::Require(e.Speed >= 1 && e.Speed <= 20 && e.HP >= 1, "accepted zombies move and can die");
    } else {
        fuzz::Require(!verdict.errors.empty(), "a refusal names its faults");
    }
    fs::copy_file(original, file, fs::copy_options::overwrite_existing);
    return 0;
}
