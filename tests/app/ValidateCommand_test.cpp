/*
 * Runs the validate command in-process on a temporary copy of the content folder that each test
 * then damages or extends, and checks the exit code together with the printed text. A passing run
 * is read from stdout and a failing one from stderr, so the matching capture has to begin before
 * RunValidate and be collected after it. The last test also starts a headless GameSession on the
 * same damaged folder and looks for the same lines in its error text.
 */
#include "app/ValidateCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ContentDirectory.h"
#include "app/GameSession.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// The shipped content with one more animation controller: a broken controller is reported with its
// file, JSON path and reason, a good one is counted.
TEST(ValidateCommand, ChecksTheAnimationControllersToo) {
    const TempFolder temp("validate");
    const fs::path& dir = temp.path();
    fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
    // Does nothing when the copy already has the folder; without it, the iterator below would
    // throw on a missing one.
    fs::create_directories(dir / "animators");
    int shipped = 0;
    // Counted before extra.json is written, so the expected total is shipped + 1 and follows the
    // content as it grows: with 4 shipped controllers the output must say "5 animation
    // controllers".
    for (const auto& entry : fs::directory_iterator(dir / "animators")) shipped += entry.path().extension() == ".json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before RunValidate reads it.
    std::ofstream(dir / "animators" / "extra.json")
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "idle", "length": 1}]}]})";

    testing::internal::CaptureStdout();
    EXPECT_EQ(app::RunValidate(dir.string()), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(std::to_string(shipped + 1) + " animation controllers"),
              std::string::npos);

    // Differs from the accepted extra.json in its pose alone, so the exit code of 1 and the single
    // error come down to 'wave'.
    std::ofstream(dir / "animators" / "officer.json")
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "wave", "length": 1}]}]})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunValidate(dir.string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("animators/officer.json: layers[0].states[0].pose: no pose named 'wave'"), std::string::npos) << err;
    // The colon and space before the number and the newline after the word pin the total: "11
    // error" or "1 errors" would not match.
    EXPECT_NE(err.find(": 1 error\n"), std::string::npos) << err;
}

// The picture recipes and the reminder texts are read at start-up too, so validate refuses them broken.
TEST(ValidateCommand, ChecksTheSpriteRecipesAndTheReminderTexts) {
    const TempFolder temp("validate");
    const fs::path& dir = temp.path();
    fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
    // Opening for writing truncates, so this recipe replaces the whole copied file. Both files are
    // broken in one run, which shows that an error in one does not keep the other from being
    // reported.
    std::ofstream(dir / "sprites.json") << R"({"sprites": {"ui_bad": {"size": [8, 8], "layers": [{"shape": "blob"}]}}})";
    std::ofstream(dir / "NotificationConfig.json") << R"({"dataList": 3})";

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunValidate(dir.string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sprites.json: sprites.ui_bad.layers[0].shape: 'blob' is not a shape"), std::string::npos) << err;
    EXPECT_NE(err.find("NotificationConfig.json: dataList: must be a list of channels\n"), std::string::npos) << err;
}

// One format for every kind of file, numbers as written, and the start refuses the folder with the
// very lines validate prints.
TEST(ValidateCommand, EveryFileKindReportsFileJsonPathAndReasonAndTheStartRefusesTheSame) {
    const TempFolder temp("validate");
    const fs::path& dir = temp.path();
    fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
    // A failed ASSERT inside the lambda returns from the lambda only: the file stays as it was,
    // the failure is recorded and the test goes on.
    auto edit = [&](const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Finds the first match only, which is why the expected paths below name entry 0 of
        // rawWeapons and dataList.
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
    };
    // Zero is the boundary itself: the rule is "above 0", so it has to be refused just as a
    // negative rate would be.
    edit("RawWeaponData.json", "\"FireRate\": 0.35", "\"FireRate\": 0");
    edit("NotificationConfig.json", "\"title\": \"The precinct needs you\"", "\"title\": 5");
    edit("sprites.json", "\"size\": [256, 256]", "\"size\": [0, 256]");
    edit("animators/Zombie.json", "\"layers\"", "\"layerz\"");
    // Each text runs to its newline, so the reason must match to its end. The lines are searched
    // for one by one, so their order is not checked.
    const std::vector<std::string> lines = {
        "RawWeaponData.json: rawWeapons[0].FireRate: must be above 0\n",
        "animators/Zombie.json: layerz: unknown key\n",
        "sprites.json: sprites.app_icon.size: must be [width, height] in whole pixels from 1 to 1024\n",
        "NotificationConfig.json: dataList[0].title: must be a text\n",
    };

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunValidate(dir.string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const std::string& line : lines) EXPECT_NE(err.find(line), std::string::npos) << line << "in:\n" << err;

    app::PlayOptions options;
    options.headless = true;
    options.contentDir = dir.string();
    options.dataDir = (dir / "data").string();
    app::GameSession session(options);
    std::string error;
    EXPECT_FALSE(session.Start(error));
    // Start indents each line by two spaces; the appended newline lets the last one match even
    // when the error text ends without it.
    for (const std::string& line : lines)
        EXPECT_NE((error + "\n").find("  " + line), std::string::npos) << line << "in:\n" << error;
}
