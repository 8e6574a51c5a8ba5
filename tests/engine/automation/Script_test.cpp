#include "engine/automation/Script.h"

#include <cctype>

#include <gtest/gtest.h>

using engine::Script;
using engine::ScriptVerb;

namespace {

struct BadLine {
    std::string text;
    const char* reason; // part of the error
};
class ScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejects, ALineThatCannotBeReadNamesFileLineAndReason) {
    std::string error;
    auto script = Script::Parse(std::string("0 pause\n") + GetParam().text + "\n", "run.txt", error);
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find("run.txt:2:"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptRejects,
                         ::testing::Values(BadLine{"soon pause", "not a time"}, BadLine{"1 jump", "unknown verb"},
                                           BadLine{"1 down 5", "two numbers"}, BadLine{"1 stick 2 0", "[-1, 1]"},
                                           BadLine{"1 key W sideways", "'down' or 'up'"},
                                           BadLine{"1 bot godlike", "weak, medium"}, BadLine{"1 click", "element name"},
                                           BadLine{"-1 quit", "not a time"}, BadLine{"2", "verb is missing"},
                                           // numbers that made a run endless or the officer's position NaN
                                           BadLine{"nan quit", "not a time"}, BadLine{"inf quit", "not a time"},
                                           BadLine{"1e308 quit", "from 0 to 86400"},
                                           BadLine{"1 stick nan nan", "[-1, 1]"}, BadLine{"1 stick 0 inf", "[-1, 1]"},
                                           BadLine{"1 down nan 5", "two numbers"}, BadLine{"1 move 1e30 5", "two numbers"},
                                           BadLine{"1 bot nan", "weak, medium"},
                                           BadLine{"1 click " + std::string(2000, 'x'),
                                                   "at most 1024 characters"}),
                         [](const auto& info) {
                             // The line itself, letters and digits only, cut short: "1stickNanNan".
                             std::string name = std::to_string(info.index) + "_";
                             for (char c : info.param.text.substr(0, 24))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(Script, AScriptPastItsSizeCapIsRefusedAndAnEndlessFileIsNotReadWhole) {
    std::string error;
    std::string big;
    while (big.size() <= Script::kMaxBytes) big += "0 pause\n";
    EXPECT_FALSE(Script::Parse(big, "big.txt", error));
    EXPECT_NE(error.find("big.txt: a script holds at most 1048576 bytes"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(Script::Load("/dev/zero", error)); // never ends: it must be cut, not read into memory
    EXPECT_NE(error.find("/dev/zero: a script holds at most"), std::string::npos) << error;
}

TEST(Script, ReadsEveryVerbSkipsCommentsAndOrdersByTime) {
    std::string error;
    auto script = Script::Parse("# a run\n"
                                "2.5 quit\n"
                                "0 click BtnBattle   # the arsenal's battle button\n"
                                "0.5 down 960 540\n"
                                "0.5 move 970 540\n"
                                "0.6 up 970 540\n"
                                "1 stick 0 -1\n"
                                "1.5 stick release\n"
                                "1 key W down\n"
                                "1 pause\n"
                                "1.2 resume\n"
                                "1.3 bot 0.75\n",
                                "ok.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 11u);
    EXPECT_EQ(script->commands.front().verb, ScriptVerb::Click);
    EXPECT_EQ(script->commands.front().name, "BtnBattle");
    EXPECT_EQ(script->commands.back().verb, ScriptVerb::Quit);
    EXPECT_EQ(script->commands[5].verb, ScriptVerb::Key) << "equal times keep their written order";
    EXPECT_TRUE(script->commands[5].down);
    EXPECT_FLOAT_EQ(script->commands[4].y, -1.0f);
}

} // namespace
