/*
 * Runs one-line click scripts against a canvas with one counting button. The fixture builds the
 * button, and Run parses the text, applies what is due at time 0 and steps a frame, so a test need
 * only compare click counters or read the error.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ScriptClick : public UiTest {
protected:
    ScriptClick() {
        canvas = Canvas::Create("Canvas");
        MakeButton("BtnBattle", canvas->rectTransform(), {1700, 100}, {240, 120}, &battleClicks);
        driver.Step(1);
    }
    // Runs the script's commands due at time 0 and one frame.
    bool Run(const std::string& text, std::string& error) {
        auto script = Script::Parse(text, "run.txt", error);
        // A parse failure returns before a frame is stepped; a command that fails still gets its
        // frame. Both give false.
        if (!script) return false;
        app::ScriptRunner runner(std::move(*script));
        const bool ok = runner.ApplyDue(0.0, error);
        driver.Step(1);
        return ok;
    }
    Canvas* canvas;
    int battleClicks = 0;
};

TEST_F(ScriptClick, TapsTheNamedElementOnAnyScreenSize) {
    for (glm::ivec2 size : {glm::ivec2(1920, 1080), glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        Screen::SetSize(size.x, size.y);
        std::string error;
        // The counter carries over between the sizes: 0 to 1, then 1 to 2, then 2 to 3.
        const int before = battleClicks;
        ASSERT_TRUE(Run("0 click BtnBattle\n", error)) << error;
        EXPECT_EQ(battleClicks, before + 1) << size.x << "x" << size.y;
    }
}

TEST_F(ScriptClick, WhateverCoversTheElementReceivesTheTap) {
    int coverClicks = 0;
    // At 1920 by 1080 around 960, 540 this spans the whole canvas, BtnBattle included.
    MakeButton("TapCatcher", canvas->rectTransform(), {960, 540}, {1920, 1080}, &coverClicks);
    driver.Step(1);
    std::string error;
    ASSERT_TRUE(Run("0 click BtnBattle\n", error)) << error;
    EXPECT_EQ(battleClicks, 0);
    EXPECT_EQ(coverClicks, 1);
}

TEST_F(ScriptClick, AnElementThatDoesNotExistStopsTheRunNamingTheLine) {
    std::string error;
    EXPECT_FALSE(Run("0 click BtnNope\n", error));
    EXPECT_NE(error.find("run.txt:1:"), std::string::npos) << error;
    EXPECT_NE(error.find("BtnNope"), std::string::npos) << error;
}

} // namespace
