/*
 * Puts the engine's process-wide state back to fixed values around each test. A listener
 * registered during static initialisation runs the reset on both test events, so no fixture has to
 * call it. The random seed and the screen size are set too, which keeps results independent of the
 * order tests run in.
 */
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/automation/Automation.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Painter2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

namespace testsupport {

void ResetProcessState() {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::Application::SetPersistentDataPath({});
    engine::NotificationCenter::Reset();
    engine::Automation::Reset();
    engine::DebugDraw::Reset();
    engine::Painter2D::Reset();
    engine::RenderSettings::Reset();
    engine::Templates::Clear();
    engine::Preferences::Use(nullptr);
    engine::AudioOutput::Use(nullptr);
    engine::Random::InitState(1);
    engine::Screen::SetSize(1920, 1080);
    engine::Log::SetEcho(true);
}

namespace {

// GoogleTest sends the start event before it constructs the fixture and the end event after it
// destroys it. Settings made in a fixture's constructor therefore survive, while any of this state
// set in SetUpTestSuite is wiped before the first test.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};

// Installed before gtest_main runs the tests; the listener list owns it.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return true;
}();

} // namespace
} // namespace testsupport
