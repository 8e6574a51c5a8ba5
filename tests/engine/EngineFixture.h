#pragma once
// A fresh engine per test, stepped headless at 60 frames per second.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/log/Log.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : driver(engine) { engine::Log::SetEcho(false); }
    ~EngineTest() override { engine::Log::SetEcho(true); }

    engine::Engine engine;
    engine::HeadlessDriver driver;
};
