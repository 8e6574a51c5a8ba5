#pragma once

#include <cstdlib>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

// A test that draws into a real window. One window per suite: its GL context must outlive every
// test's engine and renderer. Without a display the tests skip (CTest runs them under xvfb-run).
// A derived SetUp calls this SetUp first and returns unless Ready().
template <int Width, int Height>
class WindowedTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        engine::WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        window = engine::Window::Open(settings, openError).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_TRUE(window) << openError;
        // The screen is the suite's window; each test starts from the default state.
        engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        renderer = engine.AddSystem<engine::Renderer>();
        ASSERT_TRUE(renderer->ready()) << renderer->error();
    }
    static bool Ready() { return !IsSkipped() && !HasFatalFailure(); }

    // The colour of the last drawn frame at a pixel counted from the bottom-left.
    glm::ivec3 PixelAt(int x, int yFromBottom) {
        int w = 0, h = 0;
        const auto pixels = renderer->ReadPixels(w, h);
        const size_t i = (size_t(h - 1 - yFromBottom) * size_t(w) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static inline engine::Window* window = nullptr;
    static inline std::string openError;
    engine::Renderer* renderer = nullptr;
};
