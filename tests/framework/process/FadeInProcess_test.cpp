// Both fade kinds share their five constructors; they differ only in their default values.
#include "framework/process/FadeInProcess.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "framework/process/FadeOutProcess.h"
#include "framework/process/ProcessManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Process;

namespace {

// One constructor call and the opacity range it must produce.
struct FadeCase {
    const char* name;
    // A factory rather than a finished process, since the graphic exists only once the test body
    // runs.
    std::function<std::shared_ptr<InterpolateProcess>(Graphic*)> make;
    float start, end; // the graphic starts at opacity 0.6
};
[[maybe_unused]] void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

// Packs constructor arguments into a factory. The duration is fixed at one second, and the types
// of the remaining arguments select the overload: a bool asks for the current opacity as the
// start, one float is the end, two floats are start and end.
template <class Fade>
std::function<std::shared_ptr<InterpolateProcess>(Graphic*)> Make(auto... args) {
    // Captures by value, because the arguments of Make are gone by the time the factory is called.
    return [=](Graphic* g) { return std::make_shared<Fade>(1.0f, g, args...); };
}

class FadeConstructors : public EngineTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeConstructors, RunTheOpacityBetweenTheirStartAndEndKeepingTheColour) {
    const FadeCase& c = GetParam();
    Graphic* graphic = GameObject::Create("Panel")->AddComponent<Graphic>();
    // Has to come before the fade is made: the constructors that start from the current opacity
    // read it right away, as the check of startValue before the launch shows.
    graphic->SetColor({0.2f, 0.4f, 0.6f, 0.6f});
    auto fade = c.make(graphic);
    EXPECT_FLOAT_EQ(fade->startValue, c.start);
    EXPECT_FLOAT_EQ(fade->endValue, c.end);

    ProcessManager manager;
    manager.LaunchProcess(fade);
    // Half of the one-second duration, so the opacity must be midway: from 0.6 to 0 it is 0.3.
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(graphic->alpha(), (c.start + c.end) / 2);
    manager.UpdateProcesses(0.5f);
    EXPECT_FLOAT_EQ(graphic->alpha(), c.end);
    EXPECT_EQ(glm::vec3(graphic->color()), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(manager.Processes().empty());
}

// By default FadeInProcess takes the opacity from 1 down to 0 and FadeOutProcess from 0 up to 1.
// Passing false keeps the default start, so it must give the same range as leaving the flag out.
INSTANTIATE_TEST_SUITE_P(
    Fade, FadeConstructors,
    ::testing::Values(FadeCase{"In_defaults", Make<FadeInProcess>(), 1, 0},
                      FadeCase{"In_from_current", Make<FadeInProcess>(true), 0.6f, 0},
                      FadeCase{"In_not_from_current", Make<FadeInProcess>(false), 1, 0},
                      FadeCase{"In_end", Make<FadeInProcess>(0.5f), 1, 0.5f},
                      FadeCase{"In_start_end", Make<FadeInProcess>(0.2f, 0.8f), 0.2f, 0.8f},
                      FadeCase{"In_end_from_current", Make<FadeInProcess>(0.9f, true), 0.6f, 0.9f},
                      FadeCase{"Out_defaults", Make<FadeOutProcess>(), 0, 1},
                      FadeCase{"Out_from_current", Make<FadeOutProcess>(true), 0.6f, 1},
                      FadeCase{"Out_end", Make<FadeOutProcess>(0.5f), 0, 0.5f},
                      FadeCase{"Out_start_end", Make<FadeOutProcess>(0.8f, 0.2f), 0.8f, 0.2f},
                      FadeCase{"Out_end_not_from_current", Make<FadeOutProcess>(0.3f, false), 0, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

class FadeInProcessTest : public EngineTest {};

TEST_F(FadeInProcessTest, AFadeOfADestroyedGraphicRunsOutHarmlessly) {
    Graphic* graphic = GameObject::Create("Panel")->AddComponent<Graphic>();
    auto fade = std::make_shared<FadeOutProcess>(1.0f, graphic);
    ProcessManager manager;
    manager.LaunchProcess(fade);
    Destroy(graphic->gameObject());
    // A frame passes after the destroy call, so both fade steps below run with the graphic gone.
    driver.Step(1);
    manager.UpdateProcesses(0.5f);
    manager.UpdateProcesses(0.5f);
    EXPECT_TRUE(manager.Processes().empty());
}

} // namespace
