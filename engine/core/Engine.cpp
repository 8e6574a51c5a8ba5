#include "engine/core/Engine.h"

#include <cassert>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
    assert(!g_engine && "only one engine at a time");
    g_engine = this;
    Time::Reset();
    Input::Reset();
    Gamepad::Reset();
    Application::Reset();
    routines_ = std::make_unique<RoutineScheduler>();
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    // Systems first (they may hold references into the world), then the world, then routines.
    systems_.clear();
    world_.reset();
    routines_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Current() {
    assert(g_engine && "no engine");
    return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::QueueApplicationPause(bool paused) { pendingPause_.push_back(paused); }
void Engine::QueueBackground(bool background) {
    // Going to the background comes from outside (the window, a script): a recording keeps it,
    // stamped with the frame that delivers it. Pauses the game makes itself (a full-screen ad) are
    // made again by a replay and so are not recorded.
    if (applicationObserver_) applicationObserver_(background ? "pause" : "resume");
    pendingPause_.push_back(background);
    pendingBackground_.push_back(background);
}
void Engine::QueueQuit() {
    if (applicationObserver_ && !pendingQuit_) applicationObserver_("quit");
    pendingQuit_ = true;
}

void Engine::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

void Engine::DeliverApplicationEvents(bool platformResume) {
    // The platform's own resume at start-up comes first and is no input: a recording leaves it out,
    // since the replay's first frame makes it again.
    if (platformResume) {
        Application::SetPausedState(false);
        world_->DispatchApplicationPause(false);
    }
    std::vector<bool> pauses;
    pauses.swap(pendingPause_);
    for (bool paused : pauses) {
        Application::SetPausedState(paused);
        world_->DispatchApplicationPause(paused);
    }
    if ((pendingQuit_ || Application::quitRequested()) && !quitting_) {
        quitting_ = true;
        world_->DispatchApplicationQuit();
    }
}

void Engine::RunPhysicsSteps() {
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // The small tolerance keeps 0.02 s frames from skipping a step through float round-off.
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxPhysicsStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::BeginFixedStep();
        world_->RunStarts();
        world_->DispatchFixedUpdate();
        RunPhase(FramePhase::FixedStep);
        Time::EndFixedStep();
    }
    if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::Frame(double unscaledDelta) {
    // This frame runs in the last background state queued; a desktop game away from the screen
    // holds its clock.
    if (!pendingBackground_.empty()) clockHeld_ = pendingBackground_.back() && Application::clockStopsWhilePaused();
    pendingBackground_.clear();
    Time::BeginFrame(clockHeld_ ? 0.0 : unscaledDelta);
    world_->ApplyPendingSceneLoad();
    Input::ProcessQueued();
    Gamepad::ProcessQueued();
    const bool platformResume = !started_ && Application::platform() == RuntimePlatform::Android;
    started_ = true;
    DeliverApplicationEvents(platformResume);
    RunPhase(FramePhase::FrameStart);
    RunPhysicsSteps();
    world_->RunStarts();
    world_->DispatchUpdate();
    routines_->RunRoutinePhase();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Tweens);
    world_->DispatchLateUpdate();
    RunPhase(FramePhase::Camera);
    RunPhase(FramePhase::Render);
    routines_->RunEndOfFramePhase();
    world_->FlushDestroyQueue();
    RunPhase(FramePhase::FrameEnd);
}

} // namespace engine
