/*
 * Feeds bad option values to the command line's play command and checks that each run ends with a
 * non-zero code, a reason on stderr and no result line on stdout. One parameterised test joins a
 * fixed headless prefix to the row's own arguments, so a new case needs only a new row in the
 * table at the end.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/QuietLog.h"

namespace {

// Options an automation passes: each bad value is refused before anything runs, with a reason.
struct BadOption {
    const char* name;
    std::vector<std::string> args;
    // Searched for within stderr, so a piece of the message is enough.
    const char* reason;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadOption> {};

TEST_P(CommandLineRefuses, ABadValueWithAReasonAndNoRun) {
    // The process id keeps test processes running side by side out of each other's data folder.
    const std::string data =
        (std::filesystem::temp_directory_path() / ("precinct-cli-" + std::to_string(::getpid()))).string();
    std::vector<std::string> args = {"precinct", "play", "--headless", "--data-dir", data};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so the list must be complete by now: a later
    // insert could move the strings and leave argv dangling.
    for (std::string& a : args) argv.push_back(a.data());
    QuietLog quiet;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
    EXPECT_EQ(out.find("result:"), std::string::npos) << "nothing was played: " << out;
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineRefuses,
    ::testing::Values(BadOption{"LevelZero", {"--level", "0"}, "levels start at 1"},
                      BadOption{"LevelPastTheLast", {"--level", "99999"}, "levels run from 1 to"},
                      BadOption{"LevelNotANumber", {"--level", "two"}, "'two' is not a level number"},
                      BadOption{"BotMisspelt", {"--bot", "stronk"}, "'stronk' is no skill"},
                      BadOption{"BotAboveOne", {"--bot", "2"}, "'2' is no skill"},
                      BadOption{"BotNegative", {"--bot=-0.5"}, "'-0.5' is no skill"},
                      BadOption{"SecondsNan", {"--seconds", "nan"}, "not a time in seconds"},
                      BadOption{"SecondsInfinite", {"--seconds", "inf"}, "not a time in seconds"},
                      BadOption{"SecondsHuge", {"--seconds", "1e308"}, "from 0 to 86400"},
                      BadOption{"ScriptEndless", {"--script", "/dev/zero"}, "a script holds at most"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
