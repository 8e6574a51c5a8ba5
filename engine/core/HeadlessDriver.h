#pragma once
// Steps the engine with a fixed time step and no devices: tests, the simulator and headless play.
#include <functional>

namespace engine {

class Engine;

class HeadlessDriver {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit HeadlessDriver(Engine& engine, double step = kDefaultStep) : engine_(engine), step_(step) {}

    // Runs n frames (stops early if the application quits). Returns the frames run.
    int Step(int frames = 1);
    // Runs frames until `seconds` of unscaled time have passed. Returns the frames run.
    int RunFor(double seconds);
    // Runs frames until the predicate holds or `maxFrames` ran. True when the predicate held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    double step() const { return step_; }

private:
    Engine& engine_;
    double step_;
};

} // namespace engine
