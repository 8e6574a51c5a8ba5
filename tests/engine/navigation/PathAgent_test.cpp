#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/navigation/NavigationFixture.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

TEST_F(NavigationTest, AgentWalksAroundTheObstacleArrivesAndIsToldOnce) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* agent = SpawnAgent("Zombie", {-5, 0, -10});
    agent->SetDestination({-5, 0, 10});
    agent->SearchPath();

    float widest = -100.0f;
    bool crossedWall = false;
    const bool arrived = driver.RunUntil(
        [&] {
            const glm::vec3 p = agent->transform().position();
            widest = std::max(widest, p.x);
            crossedWall |= InsideWall(p);
            return agent->arrivals > 0;
        },
        600);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 4.0f); // went through the gap
    EXPECT_TRUE(agent->reachedDestination());
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-5, 0, 10)), 0.5f);
    // It faces where it last walked: toward +z, roughly.
    EXPECT_GT(agent->transform().forward().z, 0.0f);

    driver.Step(120); // standing at the goal, with periodic searches, is not a new arrival
    EXPECT_EQ(agent->arrivals, 1);
}

TEST_F(NavigationTest, MoveSwitchHoldsTheAgentAndReleasesIt) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* agent = SpawnAgent("Zombie", {7, 0, -10});
    agent->SetDestination({7, 0, 10});
    agent->SearchPath();
    driver.Step(30);
    const glm::vec3 held = agent->transform().position();
    ASSERT_GT(held.z, -9.0f);

    agent->SetCanMove(false);
    driver.Step(60);
    EXPECT_NEAR(glm::distance(agent->transform().position(), held), 0.0f, 1e-4f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent->arrivals, 0);

    agent->SetCanMove(true);
    EXPECT_TRUE(driver.RunUntil([&] { return agent->arrivals == 1; }, 600));
}

struct AvoidanceCase {
    const char* name;
    bool avoidance;
    bool keepApart;
};
[[maybe_unused]] void PrintTo(const AvoidanceCase& c, std::ostream* os) { *os << c.name; }

class AvoidanceCases : public NavigationTest, public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(AvoidanceCases, HeadOnAgentsPassEachOtherOnlyWithoutAvoidance) {
    const AvoidanceCase& c = GetParam();
    ASSERT_TRUE(graph->Scan());
    CountingAgent* a = SpawnAgent("A", {7, 0, -8}, c.avoidance);
    CountingAgent* b = SpawnAgent("B", {7, 0, 8}, c.avoidance);
    a->SetDestination({7, 0, 8});
    b->SetDestination({7, 0, -8});
    a->SearchPath();
    b->SearchPath();
    float closest = 100.0f;
    driver.RunUntil(
        [&] {
            closest = std::min(closest, glm::distance(a->transform().position(), b->transform().position()));
            return a->arrivals > 0 && b->arrivals > 0;
        },
        900);
    EXPECT_EQ(a->arrivals, 1);
    EXPECT_EQ(b->arrivals, 1);
    if (c.keepApart) EXPECT_GT(closest, 0.9f * (a->radius() + b->radius()));
    else EXPECT_LT(closest, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, AvoidanceCases,
                         ::testing::Values(AvoidanceCase{"with_avoidance", true, true},
                                           AvoidanceCase{"without_avoidance", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AgentMovedFromOutsideWalksOnFromThere) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* agent = SpawnAgent("Zombie", {-5, 0, -10});
    agent->SetDestination({7, 0, 10});
    agent->SearchPath();
    driver.Step(10);
    // As a tween or the pool would: straight through the transform.
    agent->transform().SetPosition({7, 0, 5});
    driver.Step(1);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(7, 0, 5)), 0.2f);
    EXPECT_TRUE(driver.RunUntil([&] { return agent->arrivals == 1; }, 120)); // 5 units at 5 per second

    agent->Teleport({-8, 0, -15});
    EXPECT_EQ(agent->transform().position(), glm::vec3(-8, 0, -15));
    driver.Step(1);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-8, 0, -15)), 0.2f);
}

TEST_F(NavigationTest, SearchSwitchDecidesWhetherANewDestinationIsFollowed) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* searching = SpawnAgent("Searching", {6, 0, -10});
    CountingAgent* fixed = SpawnAgent("Fixed", {9, 0, -10});
    fixed->SetCanSearch(false);
    for (CountingAgent* a : {searching, fixed}) {
        a->SetDestination({a->transform().position().x, 0, -15});
        a->SearchPath();
    }
    driver.Step(5);
    // New goals, without asking for a search.
    searching->SetDestination({6, 0, 10});
    fixed->SetDestination({9, 0, 10});
    driver.Step(180); // the periodic search (every 0.5 s) turns the searching one around
    EXPECT_GT(searching->transform().position().z, -5.0f);
    EXPECT_LT(fixed->transform().position().z, -12.0f);
    // Asking explicitly works with the switch off too.
    fixed->SearchPath();
    EXPECT_TRUE(driver.RunUntil([&] { return fixed->transform().position().z > 5.0f; }, 600));
}

TEST_F(NavigationTest, ZeroTimeScaleFreezesAgentsAndDisabledAgentsLeaveTheCrowd) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* agent = SpawnAgent("Zombie", {7, 0, -10});
    agent->SetDestination({7, 0, 10});
    agent->SearchPath();
    driver.Step(10);
    Time::SetTimeScale(0.0f);
    const glm::vec3 frozen = agent->transform().position();
    driver.Step(30);
    EXPECT_EQ(agent->transform().position(), frozen);
    Time::SetTimeScale(1.0f);

    agent->gameObject()->SetActive(false);
    EXPECT_TRUE(NavigationWorld::Current().agents().empty());
    agent->gameObject()->SetActive(true); // back from the pool: searches again on its own
    EXPECT_TRUE(driver.RunUntil([&] { return agent->arrivals == 1; }, 600));
}

TEST_F(NavigationTest, ArrivalCallbackMayStopOrDestroyAgents) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* first = SpawnAgent("First", {7, 0, -2});
    CountingAgent* second = SpawnAgent("Second", {-5, 0, -10});
    first->SetDestination({7, 0, -1});
    second->SetDestination({-5, 0, 10});
    first->SearchPath();
    second->SearchPath();
    first->onArrival = [&] { DestroyImmediate(second->gameObject()); };
    EXPECT_TRUE(driver.RunUntil([&] { return first->arrivals == 1; }, 120));
    driver.Step(10);
    EXPECT_EQ(NavigationWorld::Current().agents().size(), 1u);
}

TEST_F(NavigationTest, AgentTurnsTowardItsMotionAtItsRotationSpeed) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* turning = SpawnAgent("Turning", {7, 0, -15}, false);
    CountingAgent* fixed = SpawnAgent("Fixed", {9, 0, -15}, false);
    for (CountingAgent* a : {turning, fixed}) {
        a->transform().SetEulerAngles({0, 180, 0}); // facing -z, away from the goal
        a->SetDestination(a->transform().position() + glm::vec3(0, 0, 30));
        a->SearchPath();
    }
    turning->SetRotationSpeed(90.0f);
    fixed->SetRotationSpeed(0.0f);
    driver.Step(30); // 0.5 s: about 45 degrees of the half turn
    const float turned = glm::degrees(std::acos(glm::clamp(-turning->transform().forward().z, -1.0f, 1.0f)));
    EXPECT_GT(turned, 30.0f);
    EXPECT_LT(turned, 46.0f);
    driver.Step(150);
    EXPECT_GT(turning->transform().forward().z, 0.99f);
    EXPECT_LT(fixed->transform().forward().z, -0.99f);
    EXPECT_GT(fixed->transform().position().z, -5.0f); // it walked all the same
}


// `count` agents in rows on the near side, all bound for one point beyond the gap, walked for
// `frames` in a fresh engine whose crowd was given room for `reserved` first: where they stand.
std::vector<glm::vec3> WalkCrowd(int count, int reserved, int frames) {
    Engine engine;
    HeadlessDriver driver(engine);
    NavigationField field;
    NavigationWorld::Current().Reserve(reserved);
    EXPECT_TRUE(field.graph->Scan());
    std::vector<CountingAgent*> agents;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at(-9.0f + 1.5f * static_cast<float>(i % 13), 0, -19.0f + 1.5f * static_cast<float>(i / 13));
        CountingAgent* agent = field.SpawnAgent("Zombie", at);
        agent->SetDestination({7, 0, 12});
        agent->SearchPath();
        agents.push_back(agent);
    }
    driver.Step(frames);
    std::vector<glm::vec3> at;
    for (const CountingAgent* agent : agents) at.push_back(agent->transform().position());
    return at;
}

TEST(NavigationCrowd, SteersTheSameWhateverRoomItWasGiven) {
    Log::SetEcho(false);
    const int count = NavigationWorld::kFirstCapacity - 4;
    const std::vector<glm::vec3> first = WalkCrowd(count, 0, 240);
    const std::vector<glm::vec3> roomy = WalkCrowd(count, NavigationWorld::kMaxAgents, 240);
    ASSERT_EQ(first.size(), roomy.size());
    int walked = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], roomy[i]) << "agent " << i;
        walked += first[i].z > -8.0f;
    }
    EXPECT_GT(walked, count / 4); // they walked, pressing on each other toward the gap
    Log::SetEcho(true);
}

TEST(NavigationCrowd, GrowsForMoreAgentsThanItsFirstRoomAndEveryOneWalks) {
    Log::SetEcho(false);
    const int count = NavigationWorld::kFirstCapacity + 40;
    const std::vector<glm::vec3> at = WalkCrowd(count, 0, 60);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 start(-9.0f + 1.5f * static_cast<float>(i % 13), 0, -19.0f + 1.5f * static_cast<float>(i / 13));
        EXPECT_GT(glm::distance(at[static_cast<size_t>(i)], start), 0.3f) << "agent " << i << " never joined the crowd";
    }
    Log::SetEcho(true);
}

} // namespace
