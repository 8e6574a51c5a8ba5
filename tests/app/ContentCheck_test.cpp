/*
 * Checks that the content check and the game's start agree on which content folders can be played.
 * Each row of a table spoils a fresh copy of the shipped content in one way, and two tests run on
 * it: one puts the whole folder through the check and then through a session start, the other
 * checks the spoilt file alone. Two plain tests cover the shipped content itself: it passes, and
 * the controllers the check hands over match those the animation system loads.
 */
#include "app/ContentCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/ContentDirectory.h"
#include "app/GameSession.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

// A damaged copy of the shipped content.
struct DamagedFolder {
    const char* name;
    // Handed to the single-file check as it stands, so it must name the very file that damage
    // changes; otherwise that test would look at an intact file.
    const char* file; // the damaged file, named within the folder
    // Called once by the fixture's constructor with the root of the copy, never with the shipped
    // folder.
    std::function<void(const fs::path&)> damage;
    const char* error; // a piece of the one error line expected
};

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the check reads it. Opening it this way also empties a file that is already there.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
// The file has to go first, since a folder cannot be created under a name a regular file holds.
// The path then exists but is no file, a different case from a missing one.
void MakeFolder(const fs::path& file) {
    fs::remove(file);
    fs::create_directories(file);
}

// Each name becomes part of a test name and of a temporary folder's name, so it must be unique and
// made of letters and digits only.
const DamagedFolder kDamaged[] = {
    {"SpriteShapeNotAText", "sprites.json",
     [](const fs::path& d) {
         // The shape is a number where a text belongs, and the expected error gives the whole path
         // down to it, including the layer's index.
         WriteFile(d / "sprites.json", R"({"sprites": {"ui_x": {"size": [8, 8], "layers": [{"shape": 3, "color": "#ffffff"}]}}})");
     },
     "sprites.json: sprites.ui_x.layers[0].shape"},
    {"DataFileIsAFolder", "GameConfig.json", [](const fs::path& d) { MakeFolder(d / "GameConfig.json"); }, "GameConfig.json: cannot be read: not a file"},
    {"SpriteFileIsAFolder", "sprites.json", [](const fs::path& d) { MakeFolder(d / "sprites.json"); }, "sprites.json: cannot be read as a file"},
    {"ReminderFileIsAFolder", "NotificationConfig.json", [](const fs::path& d) { MakeFolder(d / "NotificationConfig.json"); }, "NotificationConfig.json"},
    {"AnimatorIsAFolder", "animators/Zombie.json", [](const fs::path& d) { MakeFolder(d / "animators" / "Zombie.json"); },
     "animators/Zombie.json: cannot be read as a file"},
    {"PlayedAnimatorMissing", "animators/Police_Ak47.json", [](const fs::path& d) { fs::remove(d / "animators" / "Police_Ak47.json"); },
     "animators/Police_Ak47.json: missing: the game plays this controller"},
    {"UnknownEventFunction", "animators/Zombie.json",
     [](const fs::path& d) {
         std::ifstream in(d / "animators" / "Zombie.json");
         // The extra parentheses around the first iterator keep this line from being read as the
         // declaration of a function named text.
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         // 18 is the 16 letters of TakeDamagePlayer plus its two quotes. Were the name no longer
         // in the file, find would give npos and replace would throw, so the row fails instead of
         // testing an undamaged copy.
         text.replace(text.find("\"TakeDamagePlayer\""), 18, "\"TakeDamagePlayr\"");
         WriteFile(d / "animators" / "Zombie.json", text);
     },
     "'TakeDamagePlayr' is no function of the receiver"},
    // A number past a double's range is a JSON error of its own kind, thrown apart from syntax errors.
    {"DataNumberPastADouble", "RawWeaponData.json",
     [](const fs::path& d) { WriteFile(d / "RawWeaponData.json", R"({"rawWeapons": [6e6666]})"); },
     "RawWeaponData.json: not valid JSON: number overflow"},
    {"AnimatorNumberPastADouble", "animators/Zombie.json",
     [](const fs::path& d) { WriteFile(d / "animators" / "Zombie.json", R"({"layers": [{"weight": 1e999}]})"); },
     "animators/Zombie.json: is not valid JSON"},
    {"ReminderOfNoKind", "NotificationConfig.json",
     [](const fs::path& d) {
         WriteFile(d / "NotificationConfig.json",
                   R"({"dataList": [{"channelID": "c", "title": "t", "content": ["x"], "notiType": "Sunday"}]})");
     },
     "NotificationConfig.json: dataList[0].notiType"},
    {"ReminderTitleNotAText", "NotificationConfig.json",
     [](const fs::path& d) {
         WriteFile(d / "NotificationConfig.json",
                   R"({"dataList": [{"channelID": "c", "title": 5, "content": ["x"], "notiType": "Friday"}]})");
     },
     "NotificationConfig.json"},
};

// Owns one damaged copy per test, made in the constructor and gone with the fixture, so no row
// sees another's damage.
class ContentCheckDamaged : public ::testing::TestWithParam<DamagedFolder> {
protected:
    ContentCheckDamaged() {
        dir = fs::temp_directory_path() / ("precinct-check-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A folder left by an earlier process with the same id has to go, because the copy below
        // reports an error on a file that already exists.
        fs::remove_all(dir);
        // Without the recursive option the subfolders, animators among them, would be left out of
        // the copy.
        fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
        GetParam().damage(dir);
    }
    // Runs after the test body's locals are gone, so the session has ended before its folder is
    // deleted, and it also runs when an ASSERT leaves the body early.
    ~ContentCheckDamaged() override { fs::remove_all(dir); }
    fs::path dir;
    QuietLog quiet;
};

// Puts each error on an indented line of its own for a failure message; an empty list gives an
// empty text.
std::string Lines(const std::vector<std::string>& errors) {
    std::string text;
    for (const auto& e : errors) text += "\n  " + e;
    return text;
}

TEST_P(ContentCheckDamaged, IsRefusedWithoutAThrowAndTheStartRefusesItAlike) {
    app::ContentCheckResult verdict;
    // Some rows make the JSON parser throw, for example on 6e6666, and the check has to turn that
    // into an error line.
    ASSERT_NO_THROW(verdict = app::CheckContent(dir));
    EXPECT_FALSE(verdict.ok());
    bool named = false;
    // One matching line is enough; other errors beside it do not fail this test.
    for (const auto& e : verdict.errors) named |= e.find(GetParam().error) != std::string::npos;
    EXPECT_TRUE(named) << "wanted " << GetParam().error << ", got:" << Lines(verdict.errors);

    app::PlayOptions options;
    options.headless = true;
    options.contentDir = dir.string();
    // The data folder lies within the copy, so the fixture's destructor clears it too.
    options.dataDir = (dir / "data").string();
    app::GameSession session(options);
    std::string error;
    EXPECT_FALSE(session.Start(error)) << "one verdict: what validate refuses never starts";
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

TEST_P(ContentCheckDamaged, IsRefusedAlikeByTheCheckOfTheDamagedFileAlone) {
    // Static, so the shipped content is checked once per process and its assets stay alive for the
    // later rows.
    static const app::ContentCheckResult shipped = app::CheckContent(app::ResolveContentDirectory(""));
    ASSERT_TRUE(shipped.ok());
    app::ContentCheckResult verdict;
    // The assets come from the shipped content and not from the damaged copy, so the one file is
    // judged against an intact set.
    ASSERT_NO_THROW(verdict = app::CheckContentFile(dir, GetParam().file, *shipped.data.assets));
    bool named = false;
    for (const auto& e : verdict.errors) named |= e.find(GetParam().error) != std::string::npos;
    EXPECT_TRUE(named) << "wanted " << GetParam().error << ", got:" << Lines(verdict.errors);
    // Equal counts mean that the file alone draws as many errors as the whole folder: the damage
    // must not raise further errors about other files, nor lose any when checked by itself.
    EXPECT_EQ(verdict.errors.size(), app::CheckContent(dir).errors.size());
}

INSTANTIATE_TEST_SUITE_P(Content, ContentCheckDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentCheck, TheShippedContentPasses) {
    const app::ContentCheckResult verdict = app::CheckContent(app::ResolveContentDirectory(""));
    EXPECT_TRUE(verdict.ok()) << Lines(verdict.errors);
    // A floor and not an exact count, so added animators need no change here while a check that
    // found too few still fails.
    EXPECT_GE(verdict.animators, 12u);
}

// The start plays the controllers the check read instead of reading the folder again: they are what
// the animation system's own loading gives, down to each clip's pose function.
TEST(ContentCheck, HandsTheStartTheControllersTheAnimationSystemWouldLoad) {
    const fs::path directory = app::ResolveContentDirectory("");
    const app::ContentCheckResult verdict = app::CheckContent(directory);
    ASSERT_TRUE(verdict.ok()) << Lines(verdict.errors);
    ASSERT_EQ(verdict.controllers.size(), verdict.animators);
    engine::AnimationSystem system;
    ASSERT_TRUE(system.LoadControllers(directory / "animators"));
    for (const auto& checked : verdict.controllers) {
        // Looked up by name, so the two sides may hold their controllers in different orders.
        const auto loaded = system.FindController(checked->name);
        ASSERT_NE(loaded, nullptr) << checked->name;
        ASSERT_EQ(checked->layers.size(), loaded->layers.size()) << checked->name;
        for (std::size_t l = 0; l < checked->layers.size(); ++l) {
            const auto& a = checked->layers[l].states;
            const auto& b = loaded->layers[l].states;
            // An ASSERT, because the loop below indexes b with positions taken from a.
            ASSERT_EQ(a.size(), b.size()) << checked->name;
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].clip.pose, b[i].clip.pose) << checked->name << " state " << i;
                EXPECT_EQ(a[i].clip.poseFunction, b[i].clip.poseFunction) << checked->name << " state " << i;
                // A clip may name no pose, but a named one must have its function. The comparison
                // above would also hold if both sides had failed to find it.
                EXPECT_TRUE(a[i].clip.pose.empty() || a[i].clip.poseFunction) << checked->name << " state " << i;
                EXPECT_EQ(a[i].clip.events.size(), b[i].clip.events.size()) << checked->name << " state " << i;
            }
        }
    }
}

} // namespace
