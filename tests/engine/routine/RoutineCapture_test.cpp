#include <memory>

#include "engine/EngineFixture.h"

using namespace engine;

namespace {

// Conditions made in the co_await line itself, and conditions that own state, must live exactly as
// long as their wait and be released once.
class Owner : public Component {
public:
    int steps = 0;
    Routine WaitOnSharedFlag(std::shared_ptr<bool> flag) {
        auto raised = [flag] { return *flag; }; // owns a shared pointer: named before the wait
        co_await Until{raised};
        ++steps;
        co_await NextFrame{};
        ++steps;
        co_await Wait{0.1f};
        ++steps;
    }
    Routine WaitOnThreeFlags(const bool* a, const bool* b, const bool* c) {
        // Too big for std::function to keep inline, so its copy lives on the heap.
        co_await Until{[a, b, c] { return *a && *b && *c; }};
        ++steps;
        co_await While{[a, b, c] { return *a && *b && *c; }};
        ++steps;
    }
};

class RoutineCaptureTest : public EngineTest {
protected:
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
};

TEST_F(RoutineCaptureTest, a_named_condition_holding_a_shared_pointer_is_released_once_the_routine_ends) {
    auto flag = std::make_shared<bool>(false);
    owner->StartRoutine(owner->WaitOnSharedFlag(flag));
    driver.Step(3);
    EXPECT_EQ(owner->steps, 0);
    *flag = true;
    driver.Step(20);
    EXPECT_EQ(owner->steps, 3);
    driver.Step(1);
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineCaptureTest, a_large_condition_made_in_the_wait_line_survives_to_the_next_wait) {
    bool a = true, b = true, c = false;
    owner->StartRoutine(owner->WaitOnThreeFlags(&a, &b, &c));
    driver.Step(2);
    EXPECT_EQ(owner->steps, 0);
    c = true;
    driver.Step(2);
    EXPECT_EQ(owner->steps, 1); // now waiting while all three hold
    a = false;
    driver.Step(2);
    EXPECT_EQ(owner->steps, 2);
}

TEST_F(RoutineCaptureTest, a_wait_condition_is_handed_over_once) {
    bool ready = true;
    WaitCondition condition{[&ready] { return ready; }};
    auto first = condition.Take();
    auto second = condition.Take();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first());
    EXPECT_FALSE(second);
}

} // namespace
