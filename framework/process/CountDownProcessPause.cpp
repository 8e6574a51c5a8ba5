/*
 * Filters the steps passed to the base count-down; a skipped step leaves timer and Current
 * untouched, so counting resumes mid-second.
 */
#include "framework/process/CountDownProcessPause.h"

#include "engine/platform/Application.h"

namespace Corvane::Core::Runtime::Process {

void CountDownProcessPause::Update(float dt) {
    if (isPause && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return;
    CountDownProcess::Update(dt);
}

} // namespace Corvane::Core::Runtime::Process
