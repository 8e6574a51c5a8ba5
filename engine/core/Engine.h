#pragma once
// The runtime: world, routine scheduler and systems, and the frame loop that drives them.
//
// Frame order (one call of Frame):
//   clock -> pending scene load -> input events -> application pause/resume/quit -> FrameStart
//   -> physics steps (Start of new components, FixedUpdate, FixedStep systems; 0.02 s each)
//   -> Start of new components -> Update -> routines (seconds, next frame, conditions)
//   -> Animation -> Tweens -> LateUpdate -> Camera -> Render -> end-of-frame routines
//   -> deferred destruction -> FrameEnd
// On Android the first frame also delivers a resume, before any queued event: the platform reports
// the application resuming as it starts, to the objects that exist then.
// One Engine exists at a time; its facilities are reached statically (World::Current(), Time, ...).
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    World& world() { return *world_; }
    RoutineScheduler& routines() { return *routines_; }

    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Frame(double unscaledDelta);

    // Application events, delivered at the start of the next frame. A pause reaches the pause hooks
    // (an advertisement over the game sends one, as a phone's ad activity does).
    void QueueApplicationPause(bool paused);
    // The whole application leaving the screen and coming back (the window losing focus or being
    // minimised, a script's pause): the pause hooks hear it, and on a desktop the game's clock stands
    // still until it is back. Phones keep their rule: the clock runs on.
    void QueueBackground(bool background);
    bool clockHeld() const { return clockHeld_; }
    void QueueQuit();
    bool quitting() const { return quitting_; }
    // Sees each application event queued from outside, going to the background and back or a quit
    // (a recording of the run); nullptr: none.
    using ApplicationObserver = std::function<void(const char* event)>; // "pause", "resume", "quit"
    void SetApplicationObserver(ApplicationObserver observer) { applicationObserver_ = std::move(observer); }
    // A quit is queued and not yet delivered.
    bool quitPending() const { return pendingQuit_; }

    static constexpr int kMaxPhysicsStepsPerFrame = 8; // a long hitch does not spiral

private:
    void RunPhase(FramePhase phase);
    void RunPhysicsSteps();
    void DeliverApplicationEvents(bool platformResume);

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<bool> pendingPause_;
    std::vector<bool> pendingBackground_;
    bool clockHeld_ = false;
    bool pendingQuit_ = false;
    bool quitting_ = false;
    ApplicationObserver applicationObserver_;
    bool started_ = false;  // the first frame has run
    double fixedAccumulator_ = 0;
};

} // namespace engine
