#include "app/InputRecording.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using app::InputRecording;
using app::RecordedInput;

namespace {

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("precinct-recording-" + std::to_string(::getpid()) + "-" + name);
}

TEST(InputRecording, WritesAndReadsBackEveryKindOfInputExactly) {
    InputRecording r;
    r.seed = 4242;
    r.content = "0123456789abcdef";
    r.level = 7;
    r.loadout = "ScarL,AA12";
    r.platform = "android";
    r.offline = true;
    r.adsFill = 0.25;
    r.adsWaitForPlayer = true;
    r.prefs = {{"g_l", 6}, {"w_e", "1,8"}};
    RecordedInput dt;
    dt.frame = 1;
    dt.kind = RecordedInput::Kind::Delta;
    dt.seconds = 0.017123456789012345; // a windowed frame: no short decimal
    RecordedInput pointer;
    pointer.frame = 3;
    pointer.kind = RecordedInput::Kind::Pointer;
    pointer.pointer = {7, {1003.3371f, 412.00049f}, engine::PointerPhase::Move};
    RecordedInput key;
    key.frame = 3;
    key.kind = RecordedInput::Kind::Key;
    key.name = "R";
    key.down = true;
    RecordedInput pause;
    pause.frame = 9;
    pause.kind = RecordedInput::Kind::App;
    pause.name = "pause";
    RecordedInput screen;
    screen.frame = 9;
    screen.kind = RecordedInput::Kind::Screen;
    screen.width = 1280;
    screen.height = 720;
    r.inputs = {dt, pointer, key, pause, screen};
    r.frames = 12;
    const fs::path path = TempFile("round-trip");
    std::string error;
    ASSERT_TRUE(r.Save(path.string(), error)) << error;
    auto back = InputRecording::Load(path.string(), error);
    fs::remove(path);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 4242u);
    EXPECT_EQ(back->content, r.content);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->loadout, "ScarL,AA12");
    EXPECT_EQ(back->platform, "android");
    EXPECT_TRUE(back->offline);
    EXPECT_EQ(back->adsFill, 0.25);
    EXPECT_TRUE(back->adsWaitForPlayer);
    EXPECT_EQ(back->prefs, r.prefs);
    EXPECT_EQ(back->frames, 12);
    ASSERT_EQ(back->inputs.size(), 5u);
    EXPECT_EQ(back->inputs[0].seconds, dt.seconds); // bit for bit: a replay must see the same frame lengths
    EXPECT_EQ(back->inputs[1].pointer.position, pointer.pointer.position);
    EXPECT_EQ(back->inputs[1].pointer.phase, engine::PointerPhase::Move);
    EXPECT_EQ(back->inputs[1].pointer.finger, 7);
    EXPECT_TRUE(back->inputs[2].down);
    EXPECT_EQ(back->inputs[2].name, "R");
    EXPECT_EQ(back->inputs[3].name, "pause");
    EXPECT_EQ(back->inputs[4].width, 1280);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* reason;
};
class InputRecordingRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(InputRecordingRefuses, AFileItCannotPlaySaysWhy) {
    const fs::path path = TempFile(GetParam().name);
    std::ofstream(path) << GetParam().text;
    std::string error;
    EXPECT_FALSE(InputRecording::Load(path.string(), error));
    fs::remove(path);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputRecordingRefuses,
    ::testing::Values(BadFile{"newer", "precinct-recording 2\nseed 1\nend 5\n", "format 2, newer than this game reads (1)"},
                      BadFile{"foreign", "# a script\n0 quit\n", "not a recording of this game"},
                      BadFile{"cut", "precinct-recording 1\nseed 1\n4 key R down\n", "no end line"},
                      BadFile{"verb", "precinct-recording 1\n4 jump\nend 5\n", ":2: cannot read '4 jump'"},
                      BadFile{"backwards", "precinct-recording 1\n4 key R down\n3 key R up\nend 5\n", ":3:"},
                      BadFile{"phase", "precinct-recording 1\n4 pointer 7 hover 1 2\nend 5\n", ":2:"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

} // namespace
