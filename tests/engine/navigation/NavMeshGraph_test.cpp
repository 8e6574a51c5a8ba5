#include "engine/navigation/NavMeshCut.h"
#include "engine/navigation/NavigationFixture.h"

using namespace engine;

namespace {

glm::vec3 Centroid(const std::vector<glm::vec3>& t, size_t i) { return (t[i] + t[i + 1] + t[i + 2]) / 3.0f; }

TEST_F(NavigationTest, ScanCoversTheGroundAndLeavesObstaclesOut) {
    ASSERT_TRUE(graph->Scan());
    const auto triangles = NavigationWorld::Current().Triangles();
    ASSERT_FALSE(triangles.empty());
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        EXPECT_FALSE(InsideWall(Centroid(triangles, i))) << i;
        EXPECT_NEAR(Centroid(triangles, i).y, 0.0f, 0.2f);
    }
    glm::vec3 onMesh;
    ASSERT_TRUE(NavigationWorld::Current().SamplePosition({-3, 0, 0}, 2.0f, onMesh)); // in the wall
    EXPECT_GE(std::abs(onMesh.z), 0.5f + 0.4f); // kept the agents' radius away from it
    ASSERT_TRUE(NavigationWorld::Current().SamplePosition({0, 0, -10}, 1.0f, onMesh));
    EXPECT_NEAR(onMesh.y, 0.0f, 0.2f);
}

TEST_F(NavigationTest, RescanSeesMovedObstaclesAndCuts) {
    glm::vec3 onMesh;
    ASSERT_TRUE(graph->Scan());
    ASSERT_TRUE(NavigationWorld::Current().SamplePosition({7, 0, 10}, 0.3f, onMesh));

    GameObject* cut = GameObject::Create("Cut");
    cut->transform().SetPosition({7, 0, 10});
    cut->AddComponent<NavMeshCut>()->SetSize({4, 2, 4});
    wall->transform().SetPosition({3, 1, 0}); // now the gap is on the other side
    ASSERT_TRUE(graph->Scan());
    EXPECT_FALSE(NavigationWorld::Current().SamplePosition({7, 0, 10}, 0.3f, onMesh));
    EXPECT_FALSE(NavigationWorld::Current().SamplePosition({7, 0, 0}, 0.3f, onMesh));
    EXPECT_TRUE(NavigationWorld::Current().SamplePosition({-8, 0, 0}, 0.3f, onMesh));
}

TEST_F(NavigationTest, ARescanOfUnchangedGeometryReusesTheLastBuildAndAnyChangeBuildsAgain) {
    ASSERT_TRUE(graph->Scan());
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->meshBuilds(), 1) << "nothing changed";
    wall->transform().SetPosition({3, 1, 0});
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->meshBuilds(), 2) << "an obstacle moved";
    graph->settings().agentRadius = 1.0f;
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->meshBuilds(), 3) << "the settings changed";
}

TEST_F(NavigationTest, AScanTakesTheMeshPrebuiltFromEqualGeometryWhateverOrderItsCollidersCameIn) {
    GameObject* post = GameObject::Create("Post");
    post->transform().SetPosition({7, 1, 10});
    post->SetLayer(kObstacle);
    post->AddComponent<BoxCollider>(glm::vec3(1, 2, 1));
    graph->Prebuild();
    EXPECT_EQ(graph->meshBuilds(), 0) << "a prebuild installs nothing";
    // The wall leaves the physics world and comes back after the post: the same obstacles, in
    // another order.
    wall->SetActive(false);
    wall->SetActive(true);
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->meshBuilds(), 0) << "the prebuilt mesh was not taken";
    glm::vec3 onMesh;
    EXPECT_FALSE(NavigationWorld::Current().SamplePosition({7, 0, 10}, 0.3f, onMesh)) << "the post's mesh";
    EXPECT_TRUE(NavigationWorld::Current().SamplePosition({-7, 0, 10}, 0.3f, onMesh));

    post->transform().SetPosition({-7, 1, 10}); // geometry no prebuild was made from
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->meshBuilds(), 1);
    EXPECT_FALSE(NavigationWorld::Current().SamplePosition({-7, 0, 10}, 0.3f, onMesh));
}

TEST_F(NavigationTest, AgentsOnTheOldMeshKeepWalkingAfterARescan) {
    ASSERT_TRUE(graph->Scan());
    CountingAgent* agent = SpawnAgent("Zombie", {7, 0, -10});
    agent->SetDestination({7, 0, 10});
    agent->SearchPath();
    driver.Step(20);
    ASSERT_TRUE(graph->Scan());
    EXPECT_TRUE(driver.RunUntil([&] { return agent->arrivals == 1; }, 600));
}

TEST_F(NavigationTest, ScanWithoutWalkableGeometryFailsAndKeepsTheOldMesh) {
    ASSERT_TRUE(graph->Scan());
    const size_t before = NavigationWorld::Current().Triangles().size();
    LogCapture log;
    graph->SetWalkableMask(1 << 3);
    EXPECT_FALSE(graph->Scan());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Map'"));
    EXPECT_EQ(NavigationWorld::Current().Triangles().size(), before);
}

} // namespace
