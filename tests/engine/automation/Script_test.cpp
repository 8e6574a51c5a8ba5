/*
 * Feeds short texts to the script parser and checks both outcomes: an error that says where and
 * why a line failed, or a list of commands sorted by time. The rejected lines form a table, and
 * one test body runs once for each entry. The accepted script is a single text whose lines are
 * deliberately out of time order.
 */
#include "engine/automation/Script.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using engine::Script;
using engine::ScriptVerb;

namespace {

struct BadLine {
    const char* name;
    const char* text;
    const char* reason; // part of the error
};
// GoogleTest finds this by name lookup when it prints a parameter, so a failure shows the case's
// name; nothing here calls it directly.
[[maybe_unused]] void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }
class ScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejects, ALineThatCannotBeReadNamesFileLineAndReason) {
    std::string error;
    auto script = Script::Parse(std::string("0 pause\n") + GetParam().text + "\n", "run.txt", error);
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find("run.txt:2:"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptRejects,
                         ::testing::Values(BadLine{"time_is_a_word", "soon pause", "not a time"}, BadLine{"unknown_verb", "1 jump", "unknown verb"},
                                           BadLine{"down_with_one_number", "1 down 5", "two numbers"}, BadLine{"stick_beyond_one", "1 stick 2 0", "[-1, 1]"},
                                           BadLine{"key_neither_down_nor_up", "1 key W sideways", "'down' or 'up'"},
                                           BadLine{"unknown_bot_skill", "1 bot godlike", "weak, medium"}, BadLine{"click_without_a_name", "1 click", "element name"},
                                           BadLine{"negative_time", "-1 quit", "not a time"}, BadLine{"time_without_a_verb", "2", "verb is missing"}),
                         testsupport::CaseName());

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
    // Twelve lines give eleven commands, as the first holds only a comment.
    ASSERT_EQ(script->commands.size(), 11u);
    EXPECT_EQ(script->commands.front().verb, ScriptVerb::Click);
    EXPECT_EQ(script->commands.front().name, "BtnBattle");
    EXPECT_EQ(script->commands.back().verb, ScriptVerb::Quit);
    // Sorted, the script runs click, down, move, up, then the three commands at time 1: stick,
    // key, pause. That puts the stick at index 4 and the key at 5.
    EXPECT_EQ(script->commands[5].verb, ScriptVerb::Key) << "equal times keep their written order";
    EXPECT_TRUE(script->commands[5].down);
    EXPECT_FLOAT_EQ(script->commands[4].y, -1.0f);
}

} // namespace
