/*
 * Checks that a recorded run survives Save and Load with its values unchanged, and that text Load
 * cannot play is refused with a reason. Control passes through real files in the temp directory: a
 * test fills an InputRecording and saves it, or writes raw text itself, then loads the path,
 * deletes the file and compares. Inputs are compared by index, so their order in the file counts
 * as much as their values. The text format is pinned from both sides, by exact lines for the pad
 * and by hand-written samples for format 1 and for the refusals.
 */
#include "app/InputRecording.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using app::InputRecording;
using app::RecordedInput;

namespace {

// Builds a path without creating the file. The process id keeps test processes running side by
// side off each other's files, while the name has to tell files of one process apart.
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
    // Neither coordinate is a short decimal, so text rounded to a few digits would fail the exact
    // position check below.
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
    // The frames run 1, 3, 3, 9, 9: inputs may share a frame, and their order within it must hold,
    // because the checks below go by index.
    r.inputs = {dt, pointer, key, pause, screen};
    // Larger than the last input's frame, 9, so the length must be stored on its own and cannot be
    // worked out from the inputs.
    r.frames = 12;
    const fs::path path = TempFile("round-trip");
    std::string error;
    ASSERT_TRUE(r.Save(path.string(), error)) << error;
    auto back = InputRecording::Load(path.string(), error);
    // Removed before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // the file behind.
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
    // One preference is a number and the other a string with a comma in it, so both type and text
    // have to survive.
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

// Each pad line as written, and read back to the same change (an axis to the same float).
TEST(InputRecording, PadLinesReadBackToTheSameChange) {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    using Kind = engine::GamepadChange::Kind;
    struct Case {
        engine::GamepadChange change;
        const char* line;
    };
    // The button and pressed members are fillers here; the comparison looks at them for button
    // changes and skips them for an axis. The next helper does the reverse with its axis and
    // value.
    auto axis = [](GamepadAxis a, float v) { return engine::GamepadChange{Kind::Axis, a, v, GamepadButton::A, false}; };
    auto button = [](GamepadButton b, bool down) { return engine::GamepadChange{Kind::Button, GamepadAxis::LeftX, 0, b, down}; };
    // The expected text leaves out the frame number, which the check adds from the index. Values
    // carry up to nine significant digits, enough to bring a float back exactly: 1/3 is written as
    // 0.333333343, while -1 and 0 stay short.
    const std::vector<Case> cases = {
        {{Kind::Connect}, "pad connect"},
        {axis(GamepadAxis::LeftX, -0.123456791f), "pad axis leftX -0.123456791"},
        {axis(GamepadAxis::LeftY, 1.0f / 3.0f), "pad axis leftY 0.333333343"},
        {axis(GamepadAxis::RightX, -1.0f), "pad axis rightX -1"},
        {axis(GamepadAxis::RightY, 1.0f / 32767.0f), "pad axis rightY 3.05185094e-05"}, // one step of the device
        {axis(GamepadAxis::TriggerLeft, 0.0f), "pad axis triggerLeft 0"},
        {axis(GamepadAxis::TriggerRight, 32766.0f / 32767.0f), "pad axis triggerRight 0.999969482"},
        {button(GamepadButton::A, true), "pad button a down"},
        {button(GamepadButton::RightShoulder, false), "pad button rightShoulder up"},
        {button(GamepadButton::DPadLeft, true), "pad button dpadLeft down"},
        {button(GamepadButton::Start, true), "pad button start down"},
        {{Kind::Disconnect}, "pad disconnect"},
    };
    InputRecording r;
    r.content = "0123456789abcdef";
    for (size_t i = 0; i < cases.size(); ++i) {
        RecordedInput in;
        // The index serves as the frame, so the expected line can be rebuilt later: case 1 becomes
        // "1 pad axis leftX -0.123456791". It also gives the rising frames that Load insists on.
        in.frame = static_cast<std::int64_t>(i);
        in.kind = RecordedInput::Kind::Pad;
        in.pad = cases[i].change;
        r.inputs.push_back(in);
    }
    r.frames = static_cast<std::int64_t>(cases.size());
    const fs::path path = TempFile("pad");
    std::string error;
    ASSERT_TRUE(r.Save(path.string(), error)) << error;
    std::ifstream written(path);
    // The raw text is kept before the file is deleted, so that both the written form and the
    // loaded values can be checked.
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    auto back = InputRecording::Load(path.string(), error);
    fs::remove(path);
    ASSERT_TRUE(back) << error;
    // The test never sets a format, so the 2 comes from the recording code itself.
    EXPECT_EQ(back->format, 2);
    ASSERT_EQ(back->inputs.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const engine::GamepadChange& want = cases[i].change;
        const RecordedInput& got = back->inputs[i];
        // The line breaks on both sides force a whole-line match. Without the leading one, "1 pad
        // ..." could be found inside "11 pad ...", and without the trailing one a value with extra
        // digits would pass.
        EXPECT_NE(text.find("\n" + std::to_string(i) + " " + cases[i].line + "\n"), std::string::npos) << cases[i].line;
        EXPECT_EQ(got.kind, RecordedInput::Kind::Pad) << cases[i].line;
        EXPECT_EQ(got.pad.kind, want.kind) << cases[i].line;
        if (want.kind == Kind::Axis) {
            EXPECT_EQ(got.pad.axis, want.axis) << cases[i].line;
            EXPECT_EQ(got.pad.value, want.value) << cases[i].line; // bit for bit
        }
        if (want.kind == Kind::Button) {
            EXPECT_EQ(got.pad.button, want.button) << cases[i].line;
            EXPECT_EQ(got.pad.pressed, want.pressed) << cases[i].line;
        }
    }
}

// Recordings made before the pad was recorded still play.
TEST(InputRecording, AFormatOneFileStillReads) {
    // This header has no content, platform or offline line, so Load must accept a file that leaves
    // them out.
    const fs::path path = TempFile("format-1");
    std::ofstream(path) << "precinct-recording 1\nseed 3\nlevel 2\nprefs {}\n1 dt 0.016666666666666666\n"
                           "4 pointer 7 down 960 540\n5 key D down\nend 9\n";
    std::string error;
    auto r = InputRecording::Load(path.string(), error);
    fs::remove(path);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->format, 1);
    ASSERT_EQ(r->inputs.size(), 3u);
    EXPECT_EQ(r->inputs[1].pointer.finger, 7);
    EXPECT_EQ(r->inputs[2].name, "D");
    // Taken from the end line; the last input is at frame 5.
    EXPECT_EQ(r->frames, 9);
}

// One refused file: its whole text, and a piece of the message that must come back. The name also
// goes into the temp file name and the test name, so it must be unique and hold just letters,
// digits and underscores.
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
    ::testing::Values(BadFile{"newer", "precinct-recording 3\nseed 1\nend 5\n", "format 3, newer than this game reads (2)"},
                      BadFile{"foreign", "# a script\n0 quit\n", "not a recording of this game"},
                      BadFile{"cut", "precinct-recording 1\nseed 1\n4 key R down\n", "no end line"},
                      BadFile{"verb", "precinct-recording 1\n4 jump\nend 5\n", ":2: cannot read '4 jump'"},
                      BadFile{"backwards", "precinct-recording 1\n4 key R down\n3 key R up\nend 5\n", ":3:"},
                      BadFile{"phase", "precinct-recording 1\n4 pointer 7 hover 1 2\nend 5\n", ":2:"},
                      BadFile{"pad_verb", "precinct-recording 2\n4 pad wiggle\nend 5\n", ":2: cannot read '4 pad wiggle'"},
                      BadFile{"pad_bare", "precinct-recording 2\n4 pad\nend 5\n", ":2:"},
                      BadFile{"axis_name", "precinct-recording 2\n4 pad axis leftZ 0.5\nend 5\n", ":2:"},
                      BadFile{"axis_no_value", "precinct-recording 2\n4 pad axis leftX\nend 5\n", ":2:"},
                      BadFile{"axis_not_a_number", "precinct-recording 2\n4 pad axis leftX nan\nend 5\n", ":2:"},
                      BadFile{"stick_beyond_one", "precinct-recording 2\n4 pad axis rightY -1.5\nend 5\n", ":2:"},
                      BadFile{"trigger_below_rest", "precinct-recording 2\n4 pad axis triggerLeft -0.25\nend 5\n", ":2:"},
                      BadFile{"button_name", "precinct-recording 2\n3 pad connect\n4 pad button z down\nend 5\n", ":3:"},
                      BadFile{"button_state", "precinct-recording 2\n4 pad button a pressed\nend 5\n", ":2:"},
                      BadFile{"trailing_text", "precinct-recording 2\n4 pad connect now\nend 5\n", ":2:"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

} // namespace
