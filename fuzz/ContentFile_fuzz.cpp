// The content check, for every data file: the first byte picks a file of a copy of the shipped
// content, the rest replaces it. The check gives a verdict without a crash or a throw; an accepted
// folder holds only what a battle can play (levels that end, zombies that move).
//
// The other files are the shipped ones, which pass, so each input runs only the checks that read
// the file it replaces (and the levels again after a new map table): checking the unchanged rest
// again would find nothing new and cost most of the time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/ContentCheck.h"
#include "core/ContentLoader.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
// The seeds' first bytes index this list: new files go at its end.
const char* const kFiles[] = {"GameConfig.json",     "RawWeaponData.json",     "RawEnemyData.json",
                              "RawPlayerData.json",  "RawMapInfoData.json",    "RawMoneyBonusData.json",
                              "LevelData.json",      "WeaponArsenalData.json", "TutorialData.json",
                              "SpriteCollection.json", "AppSettings.json",     "sprites.json",
                              "NotificationConfig.json", "animators/Zombie.json", "animators/Police_M1911.json",
                              "animators/PoliceShop.json", "animators/Police_AA12.json", "animators/Police_Ak47.json",
                              "animators/Police_Baretta9.json", "animators/Police_M4a1.json",
                              "animators/Police_Magnum357.json", "animators/Police_Mp5.json",
                              "animators/Police_Remington870.json", "animators/Police_ScarL.json",
                              "animators/Police_Uzi.json"};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof *kFiles;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The copy of the shipped content, which must pass whole and hold no file the list leaves out.
struct Content {
    fs::path folder;
    std::map<std::string, std::string> originals;
    ContentAssets loaded;
};

const Content& Shipped() {
    static const Content content = [] {
        Content c{fuzz::Scratch() / "content", {}, {}};
        fs::copy(PRECINCT_SOURCE_DIR "/content", c.folder, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(c.folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = fs::relative(entry.path(), c.folder).generic_string();
            fuzz::Require(std::find(kFiles, kFiles + kFileCount, name) != kFiles + kFileCount,
                          "every shipped content file is in the fuzzed list");
            c.originals[name] = Read(entry.path());
        }
        fuzz::Require(c.originals.size() == kFileCount, "every fuzzed file is shipped");
        app::ContentCheckResult whole = app::CheckContent(c.folder);
        fuzz::Require(whole.ok(), "the shipped content passes");
        c.loaded = std::move(*whole.data.assets);
        return c;
    }();
    return content;
}

void Write(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

bool IsDataFile(const std::string& name) {
    const auto& data = ContentLoader::kFiles;
    return std::find(data.begin(), data.end(), name) != data.end();
}

// Every error reads "file: ..." with a file of the folder.
bool NamesAFile(const std::string& error) {
    return std::any_of(kFiles, kFiles + kFileCount,
                       [&](const char* f) { return error.rfind(std::string(f) + ": ", 0) == 0; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Content& content = Shipped();
    const std::string name = kFiles[data[0] % kFileCount];
    const fs::path file = content.folder / name;
    Write(file, reinterpret_cast<const char*>(data + 1), size - 1);
    const app::ContentCheckResult verdict = app::CheckContentFile(content.folder, name, content.loaded);
    for (const std::string& error : verdict.errors) fuzz::Require(NamesAFile(error), "an error names its file first");
    if (IsDataFile(name)) {
        fuzz::Require(verdict.data.ok() == verdict.ok(), "the data is set exactly when nothing was refused");
    } else if (name.rfind("animators/", 0) == 0) {
        fuzz::Require(!verdict.ok() || verdict.animators == 1, "an accepted controller is read");
    }
    if (verdict.ok() && verdict.data.ok()) {
        for (const LevelInfo& level : verdict.data.assets->levelData.levels) {
            fuzz::Require(level.GetTotalEnemyInLevel() >= 1 && level.GetTotalEnemyInLevel() <= 10000000,
                          "an accepted level holds from 1 to 10000000 zombies");
        }
        for (const RawEnemy& e : verdict.data.assets->enemyData.rawEnemys)
            fuzz::Require(e.Speed >= 1 && e.Speed <= 20 && e.HP >= 1, "accepted zombies move and can die");
    }
    const std::string& original = content.originals.at(name);
    Write(file, original.data(), original.size());
    return 0;
}
