#include "app/ValidateCommand.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/ContentDirectory.h"

namespace fs = std::filesystem;

// The shipped content with one more animation controller: a broken controller is reported with its
// file, JSON path and reason, a good one is counted.
TEST(ValidateCommand, ChecksTheAnimationControllersToo) {
    const fs::path dir = fs::temp_directory_path() / ("precinct-validate-animators-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
    fs::create_directories(dir / "animators");
    int shipped = 0;
    for (const auto& entry : fs::directory_iterator(dir / "animators")) shipped += entry.path().extension() == ".json";
    std::ofstream(dir / "animators" / "extra.json")
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "idle", "length": 1}]}]})";

    testing::internal::CaptureStdout();
    EXPECT_EQ(app::RunValidate(dir.string()), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(std::to_string(shipped + 1) + " animation controllers"),
              std::string::npos);

    std::ofstream(dir / "animators" / "officer.json")
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "wave", "length": 1}]}]})";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunValidate(dir.string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("officer.json: /layers/0/states/0/pose: no pose named 'wave'"), std::string::npos) << err;
    EXPECT_NE(err.find(": 1 error\n"), std::string::npos) << err;
    fs::remove_all(dir);
}

// The picture recipes and the reminder texts are read at start-up too, so validate refuses them broken.
TEST(ValidateCommand, ChecksTheSpriteRecipesAndTheReminderTexts) {
    const fs::path dir = fs::temp_directory_path() / ("precinct-validate-sprites-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(app::ResolveContentDirectory(""), dir, fs::copy_options::recursive);
    std::ofstream(dir / "sprites.json") << R"({"sprites": {"ui_bad": {"size": [8, 8], "layers": [{"shape": "blob"}]}}})";
    std::ofstream(dir / "NotificationConfig.json") << R"({"dataList": 3})";

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunValidate(dir.string()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sprites.json: sprites.ui_bad.layers[0].shape: 'blob' is not a shape"), std::string::npos) << err;
    EXPECT_NE(err.find("NotificationConfig.json"), std::string::npos) << err;
    fs::remove_all(dir);
}
