/*
 * Tests the loading of the game's JSON content: the shipped files must load and keep their balance
 * rules, and damaged copies must be refused with the file, the path inside it and a reason. Tests
 * that change files work in a temporary copy made for each test, edit it through JSON or raw text,
 * then load it and look through the error list. Reloading one changed file is held to the verdict
 * of a whole load, and levels may come as flat sheet rows or as nested waves and turns. The
 * shipped assets are loaded once and shared read-only, so no test may depend on changing them.
 */
#include "core/ContentLoader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

fs::path ShippedContent() {
    // The executable's folder is left empty because the source tree is expected to exist. The
    // environment variable still takes precedence, so setting it makes these tests run on another
    // content folder.
    return ContentLoader::FindContentDirectory(fs::path(PRECINCT_SOURCE_DIR) / "content", {});
}

const ContentAssets& Shipped() {
    // The static makes the first call load and later calls reuse the result, so references and
    // pointers into it stay valid until the program ends. Callers need content that loads: without
    // assets there is nothing to refer to, and LoadsWithoutErrors is the test that prints why.
    static const ContentLoadResult result = ContentLoader::Load(ShippedContent());
    return *result.assets;
}

bool HasError(const ContentLoadResult& result, std::string_view file, std::string_view path, std::string_view reason) {
    // File and path must match exactly, while the reason need only contain the given text. Tests
    // thus pin where an error is reported but leave the rest of its wording free.
    return std::any_of(result.errors.begin(), result.errors.end(), [&](const ContentError& e) {
        return e.file == file && e.path == path && e.reason.find(reason) != std::string::npos;
    });
}

std::string ErrorList(const ContentLoadResult& result) {
    std::string text;
    for (const ContentError& e : result.errors) text += "\n  " + e.ToString();
    return text;
}

// A private copy of the shipped content that a test may break.
class ContentCopy : public ::testing::Test {
protected:
    // Runs anew for each test, so one test's damage doesn't reach the next.
    ContentCopy() {
        // Parameterised test names hold a '/', which would make a nested folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test programs running at the same time out of each other's folders,
        // and the test name separates tests within one process.
        dir_ = fs::temp_directory_path() / ("precinct-content-" + std::to_string(::getpid()) + "-" + name);
        // A run that was killed leaves its folder behind, and process ids are reused; old files
        // must go before the copy.
        fs::remove_all(dir_);
        fs::copy(ShippedContent(), dir_, fs::copy_options::recursive);
    }
    ~ContentCopy() override { fs::remove_all(dir_); }

    // Parses a file of the copy, lets the callback change it in place and writes it back. The file
    // must exist and hold valid JSON, as parse throws otherwise.
    void Edit(std::string_view file, const std::function<void(Json&)>& change) {
        Json json;
        {
            // The inner block closes the reading stream before the same file is opened for
            // writing, which empties it.
            std::ifstream in(dir_ / file);
            json = Json::parse(in);
        }
        change(json);
        std::ofstream(dir_ / file) << json.dump(2);
    }
    // Replaces the whole file with raw text, which need not be JSON; this is how the tests make
    // unreadable files.
    void Write(std::string_view file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    ContentLoadResult Load() const { return ContentLoader::Load(dir_); }

    // Set in the constructor and deleted with everything in it by the destructor.
    fs::path dir_;
};

// --- the shipped content ---------------------------------------------------------------------

TEST(ShippedContent, LoadsWithoutErrors) {
    const ContentLoadResult result = ContentLoader::Load(ShippedContent());
    // Stops here on failure, since the lines below read the assets, which a failed load doesn't
    // give.
    ASSERT_TRUE(result.ok()) << ErrorList(result);
    EXPECT_EQ(result.assets->weaponData.rawWeapons.size(), 10u);
    EXPECT_EQ(result.assets->enemyData.rawEnemys.size(), 4u);
    EXPECT_EQ(result.assets->tutorialData.tutorialDataDict.size(), 9u);
    EXPECT_GE(result.assets->levelData.levels.size(), 20u);
}

// Balance rules the content is designed to: a change that breaks one should be a deliberate one.
TEST(ShippedContent, GunCategoriesKeepTheirCharacter) {
    const ContentAssets& c = Shipped();
    // Collects pointers to the weapon rows of one arsenal tab. They point into the shared assets,
    // so they outlive the vector that holds them.
    auto gunsOf = [&](WeaponCategoryType category) {
        std::vector<const RawWeapon*> rows;
        for (WeaponType w : c.weaponArsenalData.WeaponsOf(category)) rows.push_back(&c.weaponData.GetWeaponData(w));
        return rows;
    };
    auto most = [](const std::vector<const RawWeapon*>& rows, auto field) {
        // Starting from the lowest float lets any row replace it. A tab without guns would return
        // this start value, and comparisons such as "less than" would then hold without testing a
        // gun.
        float v = std::numeric_limits<float>::lowest();
        for (const RawWeapon* r : rows) v = std::max(v, static_cast<float>(field(*r)));
        return v;
    };
    auto least = [](const std::vector<const RawWeapon*>& rows, auto field) {
        // The mirror of the case above: the start is the largest float, and that is what an empty
        // tab returns.
        float v = std::numeric_limits<float>::max();
        for (const RawWeapon* r : rows) v = std::min(v, static_cast<float>(field(*r)));
        return v;
    };
    const auto pistols = gunsOf(WeaponCategoryType::Pisol), smgs = gunsOf(WeaponCategoryType::SMG),
               rifles = gunsOf(WeaponCategoryType::Rigtle), shotguns = gunsOf(WeaponCategoryType::Shotgun);
    // This is the time between shots, so a smaller value means a faster gun. That is why the SMG
    // checks below use "less than" and the shotgun check uses "greater than".
    const auto rate = [](const RawWeapon& r) { return r.FireRate; };
    const auto damage = [](const RawWeapon& r) { return r.Damage; };
    // Damage per second: 20 damage every 0.5 s gives 40, and the same damage every 0.1 s gives
    // 200.
    const auto dps = [](const RawWeapon& r) { return r.Damage / r.FireRate; };
    const auto kick = [](const RawWeapon& r) { return r.VibrationMax; };

    // Comparing the slowest SMG with the fastest pistol covers every pair of the two kinds at
    // once. The other most/least checks work the same way.
    EXPECT_LT(most(smgs, rate), least(pistols, rate)) << "SMGs fire faster than every pistol";
    EXPECT_LT(most(smgs, rate), least(shotguns, rate)) << "SMGs fire faster than every shotgun";
    EXPECT_GT(least(rifles, dps), most(pistols, dps)) << "every rifle outguns every pistol";
    EXPECT_GT(least(rifles, dps), most(smgs, dps)) << "every rifle outguns every SMG";
    EXPECT_GT(least(shotguns, damage), most(rifles, damage)) << "shotgun shells hit hardest";
    EXPECT_GT(least(shotguns, rate), most(rifles, rate)) << "shotguns fire slowest";
    // Looks at the lowest kick among the pistols, whichever gun has it, and accepts a tie with an
    // SMG. Against the shotguns on the next line a tie fails.
    EXPECT_LE(least(pistols, kick), least(smgs, kick)) << "the first pistol is the steadiest gun";
    EXPECT_LT(least(pistols, kick), least(shotguns, kick));
}

TEST(ShippedContent, LevelsStartGentleAndClimb) {
    const auto& levels = Shipped().levelData.levels;
    // Must stop the test when it fails: the code below indexes the first three levels and the
    // fifth.
    ASSERT_GE(levels.size(), 20u);
    EXPECT_LE(levels.front().GetTotalEnemyInLevel(), 5);
    EXPECT_GE(levels.back().GetTotalEnemyInLevel(), 10 * levels.front().GetTotalEnemyInLevel());
    // The first levels hold only the standard zombie; the tank and the fat zombie come later.
    for (std::size_t i = 0; i < 3; ++i) {
        for (const WaveInfo& wave : levels[i].WaveInfos) {
            for (const EnemyInfo& turn : wave.EnemyInfos) EXPECT_EQ(turn.EnemyType, EnemyType::Zombie1) << "level " << i + 1;
        }
    }
    // The zombies' total health, the work a level asks of the player, climbs: a level may ask for less
    // than the one before (the balance trades numbers for kinds: fewer zombies with more tanks), but
    // never for a quarter less, and the last level asks for more than twice the work of the fifth.
    const auto& enemies = Shipped().enemyData;
    // Adds count times health over the turns of a level: 4 zombies of 100 HP and 2 of 300 HP make
    // 1000.
    auto health = [&](const LevelInfo& level) {
        int total = 0;
        for (const WaveInfo& wave : level.WaveInfos) {
            for (const EnemyInfo& turn : wave.EnemyInfos) total += turn.enemyCount * enemies.GetEnemyData(turn.EnemyType).HP;
        }
        return total;
    };
    // Starts at the second level because each is compared with the one before it.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].MaxEnemyInScreen, levels[i - 1].MaxEnemyInScreen) << "level " << i + 1;
        // Written as products so that whole-number division can't round the limit away. After a
        // level of 1000 health the next needs 750 or more: 4 x 750 = 3000 passes, 4 x 749 = 2996
        // fails.
        EXPECT_GE(4 * health(levels[i]), 3 * health(levels[i - 1])) << "level " << i + 1;
    }
    // Index 4 is the fifth level; exactly twice its health still passes.
    EXPECT_GE(health(levels.back()), 2 * health(levels[4]));
}

// --- broken copies ---------------------------------------------------------------------------

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::string_view file;
    // Applied to the parsed file before the load; it may assume the shipped layout, such as a row
    // number that exists.
    std::function<void(Json&)> change;
    // The full path the error must carry, with rows counted from 0.
    const char* path;
    // A piece of the expected reason, not the whole sentence.
    const char* reason;
};
// GoogleTest finds this overload by the argument's type and prints the case by name instead of
// dumping its bytes.
[[maybe_unused]] void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Joins the fresh copy with the table's parameter, so each broken case starts from undamaged
// content.
class BrokenContent : public ContentCopy, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, IsRefusedWithFilePathAndReason) {
    const BrokenCase& c = GetParam();
    Edit(c.file, c.change);
    const ContentLoadResult result = Load();
    EXPECT_FALSE(result.ok());
    // Asks only that the expected error is among those reported, because one change can break more
    // than one rule. On failure the whole list is printed.
    EXPECT_TRUE(HasError(result, c.file, c.path, c.reason)) << "got:" << ErrorList(result);
}

// Takes a row of the flat level sheet, counted from 0. A row is one wave, not one level: rows 1
// and 2 both belong to level 2, which the cases on WaveId and MapID rely on.
Json& RawRow(Json& j, int i) { return j["rawLevelData"]["rawLevels"][i]; }

// Many cases lean on the shipped values, so editing the content can call for a change here. In
// RunningSpawnOutsideTheTurn the list is 0 and 2 for a turn of 3 zombies: spawns count from 1, so
// only the 0 at index [0] is reported. Erasing a row moves the later ones up, which is why a
// missing row is reported on the table and not at an index.
const BrokenCase kBrokenCases[] = {
    {"MissingWeaponRow", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"].erase(3); }, "rawWeapons",
     "no row for Mp5"},
    {"MisspeltWeaponRow", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"][5]["WeaponType"] = "AK47"; },
     "rawWeapons[5].WeaponType", "\"AK47\" is not one of"},
    {"SwappedWeaponRows", ContentLoader::kWeaponFile,
     [](Json& j) { std::swap(j["rawWeapons"][3], j["rawWeapons"][4]); }, "rawWeapons[3].WeaponType",
     "row 3 must be Mp5"},
    {"DuplicateEnemyRow", ContentLoader::kEnemyFile, [](Json& j) { j["rawEnemys"][3]["Type"] = "Zombie3"; },
     "rawEnemys[3].Type", "a second row for Zombie3"},
    {"UnknownFireType", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"][0]["FireType"] = "Burst"; },
     "rawWeapons[0].FireType", "one of Tap, Hold"},
    {"ZeroFireRate", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"][1]["FireRate"] = 0; },
     "rawWeapons[1].FireRate", "must be from 0.02 to 10"},
    {"MisspeltKey", ContentLoader::kWeaponFile,
     [](Json& j) { j["rawWeapons"][2]["Damge"] = j["rawWeapons"][2]["Damage"]; }, "rawWeapons[2].Damge",
     "unknown key"},
    {"MissingField", ContentLoader::kEnemyFile, [](Json& j) { j["rawEnemys"][1].erase("HP"); }, "rawEnemys[1].HP",
     "missing"},
    {"FloatBeyondRange", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"][0]["CameraShake"] = 1e300; },
     "rawWeapons[0].CameraShake", "out of the 32-bit float range"},
    {"WrongType", ContentLoader::kPlayerFile, [](Json& j) { j["rawPlayers"][0]["HP"] = "100"; }, "rawPlayers[0].HP",
     "expected a whole number"},
    {"EnemyTooSlowToMove", ContentLoader::kEnemyFile, [](Json& j) { j["rawEnemys"][0]["Speed"] = 0.5; },
     "rawEnemys[0].Speed", "must be from 1 to 20"},
    {"TurnOfZeroZombies", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 2)["EnemyCount1"] = 0; },
     "rawLevelData.rawLevels[2].EnemyCount1", "a turn of 0 zombies"},
    {"CountWithoutKind", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 0)["EnemyCount4"] = 2; },
     "rawLevelData.rawLevels[0].EnemyCount4", "no EnemyType4"},
    {"NoMaxEnemyInScreen", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 0)["MaxEnemyInScreen"] = 0; },
     "rawLevelData.rawLevels[0].MaxEnemyInScreen", "must be from 1 to 1000"},
    {"MapOutsideTheTable", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 1)["MapID"] = 4; },
     "rawLevelData.rawLevels[1].MapID", "MapId 4 is not a map"},
    {"NoneZombieTurn", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 1)["EnemyType1"] = "None"; },
     "rawLevelData.rawLevels[1].EnemyType1", "is not one of Zombie1"},
    {"WaveWithoutTurns", ContentLoader::kLevelFile,
     [](Json& j) {
         // Kind and count go together. A count left alone would be reported as a count without its
         // kind, as in CountWithoutKind, and not as a wave without turns.
         RawRow(j, 0).erase("EnemyType1");
         RawRow(j, 0).erase("EnemyCount1");
     },
     "rawLevelData.rawLevels[0]", "a wave needs at least one turn"},
    {"RunningSpawnOutsideTheTurn", ContentLoader::kLevelFile,
     [](Json& j) { RawRow(j, 0)["EnemyRunAnimIdex1"] = Json::array({0, 2}); },
     "rawLevelData.rawLevels[0].EnemyRunAnimIdex1[0]", "outside 1..3"},
    {"LevelRowsDisagreeOnTheMap", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 2)["MapID"] = 2; },
     "rawLevelData.rawLevels[2].MapID", "must use the same MapID"},
    {"WaveGivenTwice", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 2)["WaveId"] = 1; },
     "rawLevelData.rawLevels[2].WaveId", "wave 1 of level 2 is given twice"},
    {"MissingMapRow", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"].erase(3); }, "rawMapInfos",
     "expected 4 rows"},
    {"MisspeltArsenalGun", ContentLoader::kArsenalFile,
     [](Json& j) { j["WeaponArsenalDict"]["Rigtle"][0] = "Ak74"; }, "WeaponArsenalDict.Rigtle[0]",
     "\"Ak74\" is not one of"},
    {"GunInTwoTabs", ContentLoader::kArsenalFile,
     [](Json& j) { j["WeaponArsenalDict"]["Shotgun"].push_back("M1911"); }, "WeaponArsenalDict.Shotgun[2]",
     "M1911 is already listed under Pisol"},
    {"MissingArsenalTab", ContentLoader::kArsenalFile, [](Json& j) { j["WeaponArsenalDict"].erase("Rigtle"); },
     "WeaponArsenalDict", "no list for the Rigtle tab"},
    {"TutorialUziMissing", ContentLoader::kArsenalFile,
     [](Json& j) { j["WeaponArsenalDict"]["SMG"] = Json::array({"Mp5"}); }, "WeaponArsenalDict.SMG",
     "must list Uzi"},
    {"MissingTutorialStep", ContentLoader::kTutorialFile, [](Json& j) { j["tutorialDataDict"].erase("SwapWeapon"); },
     "tutorialDataDict", "no entry for the step SwapWeapon"},
    {"FirstStepCannotBeTapped", ContentLoader::kTutorialFile,
     [](Json& j) { j["tutorialDataDict"]["ViewZombieStart"]["stepTrigger"] = "None"; },
     "tutorialDataDict.ViewZombieStart.stepTrigger", "must be TapScreen"},
    {"TapCatcherOverAButton", ContentLoader::kTutorialFile,
     [](Json& j) { j["tutorialDataDict"]["ClickBattle"]["stepTrigger"] = "TapScreen"; },
     "tutorialDataDict.ClickBattle.stepTrigger", "must not be TapScreen"},
    {"DivisorOfZero", ContentLoader::kGameConfigFile, [](Json& j) { j["enemySpeedX"] = 0; }, "enemySpeedX",
     "must be from 0.5 to 5"},
    // Values that passed every check and then crashed, hung or overflowed a battle.
    {"MapFarAcross", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"][1]["xPosition"] = 1e30; },
     "rawMapInfos[1].xPosition", "must be from -10 to 10"},
    {"MapFarAhead", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"][2]["zPosition"] = 1e7; },
     "rawMapInfos[2].zPosition", "must be from -20 to 20"},
    {"MapOutOfReach", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"][3]["zPosition"] = 1000; },
     "rawMapInfos[3].zPosition", "must be from -20 to 20"},
    {"MapTurnedAway", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"][1]["yRotate"] = 2147483648.0; },
     "rawMapInfos[1].yRotate", "must be from -5 to 5"},
    {"ZombieFasterThanLight", ContentLoader::kEnemyFile, [](Json& j) { j["rawEnemys"][1]["Speed"] = 1e30; },
     "rawEnemys[1].Speed", "must be from 1 to 20"},
    {"ZombiesFrozenByTheDivisor", ContentLoader::kGameConfigFile, [](Json& j) { j["enemySpeedX"] = 2147483648.0; },
     "enemySpeedX", "must be from 0.5 to 5"},
    {"ZombieHealthAtIntMax", ContentLoader::kEnemyFile, [](Json& j) { j["rawEnemys"][2]["HP"] = 2147483647; },
     "rawEnemys[2].HP", "must be from 1 to 1000000"},
    {"GunDamageAtIntMax", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"][4]["Damage"] = 2147483647; },
     "rawWeapons[4].Damage", "must be from 1 to 1000000"},
    {"TurnOfMillions", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 0)["EnemyCount1"] = 2147483647; },
     "rawLevelData.rawLevels[0].EnemyCount1", "at most 1000000 zombies in a turn"},
    {"LevelSumBeyondTheCap", ContentLoader::kLevelFile,
     [](Json& j) {
         // Fills the four turns of each row of level 24 with a million zombies. A million is still
         // allowed in one turn, so only the sum breaks a rule: 4 million a row, and 16 million
         // over the level's four rows, against a cap of 10 million.
         for (Json& row : j["rawLevelData"]["rawLevels"]) {
             if (row["LevelID"] != 24) continue;
             for (int g = 1; g <= 4; ++g) {
                 row["EnemyType" + std::to_string(g)] = "Zombie1";
                 row["EnemyCount" + std::to_string(g)] = 1000000;
                 // The old list of running spawns was written for the old turn; without it only
                 // the counts are left to judge.
                 row.erase("EnemyRunAnimIdex" + std::to_string(g));
             }
         }
     },
     "rawLevelData.rawLevels", "level 24 holds 16000000 zombies; at most 10000000"},
    {"TutorialBarOffTheCanvas", ContentLoader::kTutorialFile,
     [](Json& j) { j["tutorialDataDict"]["ClickBattle"]["descriptionBarPostion"] = Json::array({1e30, 0}); },
     "tutorialDataDict.ClickBattle.descriptionBarPostion", "expected [x, y] of numbers within a million"},
    {"GunPictureMissing", ContentLoader::kSpriteFile, [](Json& j) { j["gunList"].erase(10); }, "gunList",
     "expected 11 pictures"},
    {"SaveKeyTooShort", ContentLoader::kSettingsFile, [](Json& j) { j["saveSecretKey"] = "0123456789abcdef"; },
     "saveSecretKey", "must be 32 lowercase hexadecimal characters"},
    {"SaveKeyNotHex", ContentLoader::kSettingsFile,
     [](Json& j) { j["saveSecretKey"] = "EE900D8BACC9A0FE3C2C550435DBE9D8"; }, "saveSecretKey",
     "must be 32 lowercase hexadecimal characters"},
    {"AdSdkKeyTooShort", ContentLoader::kSettingsFile, [](Json& j) { j["adSdkKey"] = "abc"; }, "adSdkKey",
     "must be 86 letters, digits or '_'"},
    {"AdUnitNotHex", ContentLoader::kSettingsFile, [](Json& j) { j["interstitialAdUnitId"] = "a81e4c0d92f7b63Z"; },
     "interstitialAdUnitId", "must be 16 lowercase hexadecimal characters"},
    {"PublisherUnitMalformed", ContentLoader::kSettingsFile,
     [](Json& j) { j["nativeAdUnitId"] = "ca-app-pub-4817203956128374-1938475620"; }, "nativeAdUnitId",
     "must be ca-app-pub- followed by 16 digits"},
    {"AdsFillAboveOne", ContentLoader::kSettingsFile, [](Json& j) { j["adsFill"] = 1.5; }, "adsFill",
     "must be from 0 to 1"},
    {"HouseAdWithoutItsCallToAction", ContentLoader::kSettingsFile, [](Json& j) { j["houseAds"][1]["callToAction"] = ""; },
     "houseAds[1].callToAction", "must not be empty"},
};

// The generator names each test after its case in place of a running number, so a failure or a
// filter names the broken rule.
INSTANTIATE_TEST_SUITE_P(ContentLoader, BrokenContent, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Damages four files in different ways, and the level file in two rows, to show that neither a bad
// file nor a bad row ends the search for further errors.
TEST_F(ContentCopy, EveryErrorOfEveryFileIsListedAtOnce) {
    Edit(ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"].erase(0); });
    Edit(ContentLoader::kArsenalFile, [](Json& j) { j["WeaponArsenalDict"]["SMG"][0] = "Uzzi"; });
    Edit(ContentLoader::kLevelFile, [](Json& j) {
        RawRow(j, 3)["EnemyCount1"] = 0;
        RawRow(j, 7)["EnemyCount2"] = 0;
    });
    // Cut off in the middle of an object, so parsing itself fails; such an error concerns the
    // whole file and has an empty path.
    Write(ContentLoader::kTutorialFile, "{\"tutorialDataDict\": {");

    const ContentLoadResult result = Load();

    // One error is enough to withhold all the assets, including those of files that were fine.
    EXPECT_FALSE(result.assets.has_value());
    EXPECT_TRUE(HasError(result, ContentLoader::kWeaponFile, "rawWeapons", "no row for M1911"));
    EXPECT_TRUE(HasError(result, ContentLoader::kArsenalFile, "WeaponArsenalDict.SMG[0]", "Uzzi"));
    EXPECT_TRUE(HasError(result, ContentLoader::kLevelFile, "rawLevelData.rawLevels[3].EnemyCount1", "0 zombies"));
    EXPECT_TRUE(HasError(result, ContentLoader::kLevelFile, "rawLevelData.rawLevels[7].EnemyCount2", "0 zombies"));
    EXPECT_TRUE(HasError(result, ContentLoader::kTutorialFile, "", "not valid JSON"));
}

TEST_F(ContentCopy, AMissingFileIsNamed) {
    // Deletes one file from the copy while the folder stays, unlike the last test, where the
    // folder itself is absent.
    fs::remove(dir_ / ContentLoader::kMoneyFile);
    const ContentLoadResult result = Load();
    EXPECT_TRUE(HasError(result, ContentLoader::kMoneyFile, "", "missing")) << ErrorList(result);
}

// --- one changed file --------------------------------------------------------------------------

std::vector<std::string> Lines(const ContentLoadResult& result) {
    // Keeps the errors in reported order, so comparing two of these lists also compares the order.
    std::vector<std::string> lines;
    for (const ContentError& e : result.errors) lines.push_back(e.ToString());
    return lines;
}

struct ChangedFile {
    const char* name;
    std::string_view file;
    // The table needs both kinds of damage: an edit of readable JSON, and text that can't be
    // parsed.
    std::function<void(Json&)> change; // null: the file stops being JSON
};
[[maybe_unused]] void PrintTo(const ChangedFile& c, std::ostream* os) { *os << c.name; }

class ReloadedContent : public ContentCopy, public ::testing::WithParamInterface<ChangedFile> {};

// Reading the changed file alone into what the folder gave before must give a whole load's verdict.
TEST_P(ReloadedContent, GivesTheVerdictOfAWholeLoad) {
    const ChangedFile& c = GetParam();
    // An empty std::function tests as false, so a null entry falls through to the unclosed array
    // below.
    if (c.change) Edit(c.file, c.change);
    else Write(c.file, "{\"rawMapInfos\": [");
    // Both loads read the same edited folder. This one reads everything; the next reads the named
    // file and takes the rest from the shipped assets, which match the copy's other files because
    // only one was changed.
    const ContentLoadResult whole = Load();
    const ContentLoadResult reloaded = ContentLoader::Reload(dir_, c.file, Shipped());
    EXPECT_EQ(Lines(reloaded), Lines(whole));
    // An assertion, because the block below reads the assets of both results and only one of them
    // has been tested there.
    ASSERT_EQ(reloaded.ok(), whole.ok());
    if (whole.ok()) {
        // The first value shows that the change itself arrived, the second that data from a file
        // that wasn't reloaded was carried over.
        EXPECT_EQ(reloaded.assets->gameConfig.enemyForwardNum, whole.assets->gameConfig.enemyForwardNum);
        EXPECT_EQ(reloaded.assets->levelData.levels.size(), whole.assets->levelData.levels.size());
    }
}

// The map table cases matter most: levels refer to maps, so a change there can make an unchanged
// level file wrong, and the reload has to report that as well.
const ChangedFile kChangedFiles[] = {
    {"ValidChange", ContentLoader::kGameConfigFile, [](Json& j) { j["enemyForwardNum"] = 7; }},
    {"BrokenWeapons", ContentLoader::kWeaponFile, [](Json& j) { j["rawWeapons"].erase(0); }},
    // The levels on the third map lose their row: they are read again against the new table.
    {"ShorterMapTable", ContentLoader::kMapInfoFile, [](Json& j) { j["rawMapInfos"].erase(3); }},
    // Unreadable, the table leaves the levels checked against the map kinds, as a whole load does.
    {"MapTableNotJson", ContentLoader::kMapInfoFile, nullptr},
    {"BrokenLevels", ContentLoader::kLevelFile, [](Json& j) { RawRow(j, 3)["EnemyCount1"] = 0; }},
};

INSTANTIATE_TEST_SUITE_P(ContentLoader, ReloadedContent, ::testing::ValuesIn(kChangedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the two level forms -----------------------------------------------------------------------

Json StructuredLevels(const LevelData& data) {
    // Turns loaded levels back into the nested form: levels hold waves, waves hold turns. Starting
    // from an explicit array keeps an empty list an array and not null.
    Json levels = Json::array();
    for (const LevelInfo& level : data.levels) {
        Json waves = Json::array();
        for (const WaveInfo& wave : level.WaveInfos) {
            Json turns = Json::array();
            for (const EnemyInfo& turn : wave.EnemyInfos) {
                // The kind is written by its name, the form the loader reads, and not as the
                // enum's number.
                turns.push_back({{"EnemyType", EnumName(turn.EnemyType)},
                                 {"enemyCount", turn.enemyCount},
                                 {"EnemyRunAimIndexList", turn.EnemyRunAimIndexList}});
            }
            // The double braces make an object with one key; a single pair of braces would make a
            // two-element array.
            waves.push_back({{"EnemyInfos", turns}});
        }
        levels.push_back({{"LevelId", level.LevelId},
                          {"MapId", level.MapId},
                          {"MaxEnemyInScreen", level.MaxEnemyInScreen},
                          {"WaveInfos", waves}});
    }
    return levels;
}

TEST_F(ContentCopy, LevelsAuthoredAsWavesAndTurnsLoadLikeTheSheet) {
    const LevelData& sheet = Shipped().levelData;
    // Replaces the sheet entirely, since a file holding both forms is refused.
    Write(ContentLoader::kLevelFile, Json{{"levels", StructuredLevels(sheet)}}.dump());

    const ContentLoadResult result = Load();

    ASSERT_TRUE(result.ok()) << ErrorList(result);
    const auto& levels = result.assets->levelData.levels;
    ASSERT_EQ(levels.size(), sheet.levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares totals and wave counts with the levels read from the sheet; the order of levels
        // must agree too, as they are paired by index.
        EXPECT_EQ(levels[i].GetTotalEnemyInLevel(), sheet.levels[i].GetTotalEnemyInLevel());
        EXPECT_EQ(levels[i].WaveInfos.size(), sheet.levels[i].WaveInfos.size());
    }
}

TEST_F(ContentCopy, StructuredLevelsAreCheckedAtTheirOwnPaths) {
    // Starts from valid levels and breaks four different ones, so that no error lies inside a part
    // another error has already emptied.
    Json levels = StructuredLevels(Shipped().levelData);
    levels[0]["WaveInfos"][0]["EnemyInfos"][0]["enemyCount"] = 0;
    // Needs a second wave in level 2. An empty list of turns is reported at the list, whereas the
    // count of zero above is reported at the field.
    levels[1]["WaveInfos"][1]["EnemyInfos"] = Json::array();
    levels[2]["WaveInfos"] = Json::array();
    levels[3]["MapId"] = 0;
    Write(ContentLoader::kLevelFile, Json{{"levels", levels}}.dump());

    const ContentLoadResult result = Load();

    const auto f = ContentLoader::kLevelFile;
    EXPECT_TRUE(HasError(result, f, "levels[0].WaveInfos[0].EnemyInfos[0].enemyCount", "a turn of 0 zombies"));
    EXPECT_TRUE(HasError(result, f, "levels[1].WaveInfos[1].EnemyInfos", "at least one turn"));
    EXPECT_TRUE(HasError(result, f, "levels[2].WaveInfos", "at least one wave"));
    EXPECT_TRUE(HasError(result, f, "levels[3].MapId", "MapId 0 is not a map"));
}

TEST_F(ContentCopy, BothLevelFormsAtOnceAreRefused) {
    // Adds the nested form next to the sheet rows already in the file. Each is valid alone; the
    // error is about the file as a whole, so its path is empty.
    Edit(ContentLoader::kLevelFile, [](Json& j) { j["levels"] = StructuredLevels(Shipped().levelData); });
    EXPECT_TRUE(HasError(Load(), ContentLoader::kLevelFile, "", "not both"));
}

// --- where the content is found ------------------------------------------------------------------

class ContentDirectory : public ::testing::Test {
protected:
    // Clears the variable so that the test starts from a known state, whatever the shell had set.
    // The value is copied into a string first, because the pointer from getenv need not survive a
    // change to the environment.
    ContentDirectory() {
        if (const char* v = std::getenv(ContentLoader::kContentDirVariable)) saved_ = v;
        ::unsetenv(ContentLoader::kContentDirVariable);
    }
    // Puts the environment back, as the other tests in this process find the shipped content
    // through the same variable.
    ~ContentDirectory() override {
        if (saved_) ::setenv(ContentLoader::kContentDirVariable, saved_->c_str(), 1);
        else ::unsetenv(ContentLoader::kContentDirVariable);
    }
    // Empty means the variable was not set, which differs from being set to empty text: the first
    // is undone by unsetting, the second by setting it again.
    std::optional<std::string> saved_;
};

TEST_F(ContentDirectory, TheVariableWinsThenTheBuildsSourceTreeThenTheExecutablesFolder) {
    // Any folder that is sure to exist will do, since this search doesn't look at what is inside.
    const fs::path existing = fs::temp_directory_path();
    EXPECT_EQ(ContentLoader::FindContentDirectory(existing, "/opt/precinct"), existing);
    // With the build's folder absent, "content" is appended to the executable's folder.
    EXPECT_EQ(ContentLoader::FindContentDirectory("/no/such/folder", "/opt/precinct"), fs::path("/opt/precinct/content"));
    ::setenv(ContentLoader::kContentDirVariable, "/elsewhere/content", 1);
    // The build's folder exists here, yet the variable wins, and its value is used as it stands
    // with nothing appended.
    EXPECT_EQ(ContentLoader::FindContentDirectory(existing, "/opt/precinct"), fs::path("/elsewhere/content"));
}

TEST(ContentLoader, AFolderThatDoesNotExistIsOneError) {
    const ContentLoadResult result = ContentLoader::Load("/no/such/content");
    // Without the folder there must be one error, not one for each file that can't be found in it.
    // It is an assertion because the next line reads the first entry.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].reason, "content folder not found");
}

} // namespace
