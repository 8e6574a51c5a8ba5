/*
 * Saves small structs under a name and key, loads them back, and checks the return value, the file
 * on disk, the log and the two notifications against each other. The fixture points the
 * application's persistent data path at a directory of its own and counts notifications through
 * subscriptions that last as long as the test. Tests that need a damaged file go around SaveSystem
 * with the raw read and write helpers, which use the same path and .json ending. The data path and
 * default key are reached through static calls and outlive a test, so the fixture puts both back.
 */
#include "core/SaveSystem.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// The defaulted comparison covers all four members, so a test can compare a whole loaded object at
// once. The list and the non-ASCII name make the round trip cover more than plain numbers.
struct Progress {
    int GameLevel = 0;
    int Money = 0;
    std::vector<int> weaponEquips;
    std::string name;
    bool operator==(const Progress&) const = default;
};
// Generates the JSON conversions for the listed members only. A new member must be added here too,
// or it comes back with its initial value. Reading throws when a listed key is absent.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, GameLevel, Money, weaponEquips, name)

// Another shape, to save something that does not fit Progress.
struct Settings {
    bool music = true;
};
// The saved form holds just the key "music", so reading it as a Progress fails on the first key.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, music)

const std::string kKey = "0123456789abcdef0123456789abcdef";
// Has the same length as kKey, so a load that fails with it fails over the key's value, not its
// size.
const std::string kOtherKey = "fedcba9876543210fedcba9876543210";

class SaveSystemTest : public ::testing::Test {
protected:
    SaveSystemTest() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and test name keep test processes running side by side out of each
        // other's directories.
        dir_ = fs::temp_directory_path() / ("precinct-saves-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Both old values must be read before they are overwritten, since the destructor restores
        // them from these members.
        previousPath_ = engine::Application::persistentDataPath();
        previousKey_ = SaveSystem::DefaultKey();
        engine::Application::SetPersistentDataPath(dir_.string());
        savedToken_ = SaveSystem::GameDataSaved().Add([this] { ++saved; });
        // any_cast throws std::bad_any_cast unless the payload is exactly a Progress, so a test on
        // this fixture must not successfully load another type while this listener is attached.
        loadedToken_ = SaveSystem::GameDataLoaded().Add([this](const std::any& object) {
            loaded.push_back(std::any_cast<Progress>(object));
        });
    }
    // The listeners go first because they capture this, and a later save or load would otherwise
    // call into a destroyed fixture. The directory is deleted last, once the application no longer
    // points at it.
    ~SaveSystemTest() override {
        SaveSystem::GameDataSaved().Remove(savedToken_);
        SaveSystem::GameDataLoaded().Remove(loadedToken_);
        SaveSystem::SetDefaultKey(previousKey_);
        engine::Application::SetPersistentDataPath(previousPath_);
        fs::remove_all(dir_);
    }

    // A missing file gives an empty string, because a stream that failed to open is already at its
    // end. Binary mode keeps the final newline byte as it was written.
    std::string FileText(const std::string& name) const {
        std::ifstream in(dir_ / (name + ".json"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces any file of that name. The unnamed stream closes at the end of the statement, so
    // the text is written out before a load that follows.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / (name + ".json"), std::ios::binary) << text;
    }

    // The two escaped bytes are one accented letter in UTF-8. The second escape ends at the "m",
    // which is not a hex digit.
    const Progress progress{7, 1234, {1, 6}, "Officer \xc3\x89mile"};
    engine::LogCapture log;
    int saved = 0;
    std::vector<Progress> loaded;
    fs::path dir_;

private:
    std::string previousPath_;
    std::string previousKey_;
    std::uint64_t savedToken_ = 0;
    std::uint64_t loadedToken_ = 0;
};

TEST_F(SaveSystemTest, SavedObjectLoadsBackEqualAndEachNotificationRunsOnce) {
    ASSERT_TRUE(SaveSystem::SaveGame("progress", progress, kKey));
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saved successfully!"));

    std::optional<Progress> out;
    ASSERT_TRUE(SaveSystem::LoadGame("progress", out, kKey));
    // Comparing an optional with a plain value is false when the optional is empty, so this also
    // checks that a value was set.
    EXPECT_EQ(out, progress);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], progress);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded progress successfully!"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveSystemTest, TheFileIsOneLineOfBase64WithoutTheObjectInClear) {
    ASSERT_TRUE(SaveSystem::SaveGame("progress", progress, kKey));
    const std::string text = FileText("progress");
    // regex_match has to cover the whole text, so a second line, a missing final newline or a
    // third "=" would fail.
    EXPECT_TRUE(std::regex_match(text, std::regex("[A-Za-z0-9+/]+={0,2}\n"))) << text;
    EXPECT_EQ(text.find("Officer"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "progress.json.tmp"));
}

TEST_F(SaveSystemTest, SavingTheSameObjectTwiceGivesIdenticalFilesAndReplacesTheOld) {
    ASSERT_TRUE(SaveSystem::SaveGame("first", progress, kKey));
    ASSERT_TRUE(SaveSystem::SaveGame("second", progress, kKey));
    // Equal bytes under two names show that neither the name nor anything that changes between
    // saves goes into the file.
    EXPECT_EQ(FileText("first"), FileText("second"));

    Progress later = progress;
    later.Money = 2000;
    ASSERT_TRUE(SaveSystem::SaveGame("first", later, kKey));
    std::optional<Progress> out;
    ASSERT_TRUE(SaveSystem::LoadGame("first", out, kKey));
    // The first save held 1234, so reading 2000 shows that the second save replaced it.
    EXPECT_EQ(out->Money, 2000);
}

TEST_F(SaveSystemTest, LoadingANameNeverSavedFailsAndLeavesTheOutValueEmpty) {
    // Starts out filled, so an empty value afterwards proves that the failed load cleared it.
    std::optional<Progress> out = progress;
    EXPECT_FALSE(SaveSystem::LoadGame("never", out, kKey));
    EXPECT_FALSE(out.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "File not found at path: " + (dir_ / "never.json").string() + ", nothing will be loaded."));
    EXPECT_TRUE(loaded.empty());
}

// Whatever is wrong with the file, loading says so and hands back nothing.
TEST_F(SaveSystemTest, AFileThatCannotBeReadBackFailsWithAClearError) {
    ASSERT_TRUE(SaveSystem::SaveGame("progress", progress, kKey));
    const std::string good = FileText("progress");
    std::string flipped = good;
    // Writes A, or B where the letter already is A, so the text is sure to differ from the good
    // one.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';  // still Base64
    std::string settings;
    {
        // Saved with the key that is later used to load it, so only the shape of the object is
        // wrong.
        ASSERT_TRUE(SaveSystem::SaveGame("settings", Settings{}, kKey));
        settings = FileText("settings");
    }
    struct Case {
        const char* what;
        std::string fileText;
        std::string key;
        const char* reason;
    };
    // A wrong key and a changed letter share one message. "damaged data" is also part of that
    // message, so the cut and empty cases accept either wording.
    const Case cases[] = {
        {"wrong key", good, kOtherKey, "wrong key or damaged data"},
        {"a changed letter", flipped, kKey, "wrong key or damaged data"},
        {"cut short", good.substr(0, good.size() / 2), kKey, "damaged data"},
        {"not Base64", "this is not a save file\n", kKey, "not Base64"},
        {"empty", "", kKey, "damaged data"},
        {"another object's data", settings, kKey, "does not fit the object"},
    };
    for (const Case& c : cases) {
        WriteFile("broken", c.fileText);
        // Without this, an error from an earlier case could satisfy the checks of a later one.
        log.Clear();
        std::optional<Progress> out = progress;
        EXPECT_FALSE(SaveSystem::LoadGame("broken", out, c.key)) << c.what;
        EXPECT_FALSE(out.has_value()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load broken")) << c.what;
    }
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SaveSystemTest, WithoutAKeyTheConfiguredDefaultIsUsed) {
    SaveSystem::SetDefaultKey(kOtherKey);
    ASSERT_TRUE(SaveSystem::SaveGame("progress", progress));
    // Loading with the key spelled out proves which key the save used. The next line shows that
    // kKey does not open the same file.
    EXPECT_TRUE(SaveSystem::LoadGame<Progress>("progress", kOtherKey));
    EXPECT_FALSE(SaveSystem::LoadGame<Progress>("progress", kKey));
    EXPECT_TRUE(SaveSystem::LoadGame<Progress>("progress"));
}

TEST_F(SaveSystemTest, WithNoKeyGivenOrConfiguredNothingIsSaved) {
    SaveSystem::SetDefaultKey("");
    EXPECT_FALSE(SaveSystem::SaveGame("progress", progress));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no default save key is configured"));
    // The refusal must come before a file is created, and without a saved notification.
    EXPECT_FALSE(fs::exists(dir_ / "progress.json"));
    EXPECT_EQ(saved, 0);
}

TEST_F(SaveSystemTest, ANameThatIsNotAPlainFileNameIsRefused) {
    // The names cover climbing out of the directory, a subdirectory, an empty name and both kinds
    // of slash. The count of 2 is one error from the save and one from the load.
    for (const std::string name : {"../escape", "sub/progress", "", "..", "a\\b"}) {
        log.Clear();
        EXPECT_FALSE(SaveSystem::SaveGame(name, progress, kKey)) << name;
        EXPECT_FALSE(SaveSystem::LoadGame<Progress>(name, kKey)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error, "is not a plain file name"), 2) << name;
    }
    // "../escape" would have landed here, beside the test's own directory.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.json"));
    EXPECT_EQ(saved, 0);
}

} // namespace
