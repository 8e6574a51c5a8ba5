#pragma once
// The process-wide state tests can leave behind: the engine's clocks, input, platform facts, the
// notification schedule, the automation seams, debug drawing, the 2D painter's recording and
// textures, render settings, object templates, the preference store and audio output in use, the
// random state and the screen size.
//
// The whole suite runs in one process (CTest runs one test per process; `--gtest_shuffle` runs all
// in any order), so every test starts and ends with this state at its defaults: a listener installed
// for the whole binary calls ResetProcessState before each test is set up and after it is torn down.
namespace testsupport {

void ResetProcessState();

} // namespace testsupport
