/*
 * Checks the lines DebugDraw collects for one box and one trigger sphere: none while drawing is
 * disabled, then twelve edges at the crate's place and scale beside the sphere's lines, and none
 * once both objects are inactive.
 */
#include "engine/render/DebugViews.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/GameObject.h"

namespace {

class DebugViewsTest : public EngineTest {
protected:
    // Views and drawing are switched through static calls, so they are undone here, which runs
    // even when an assertion has ended the test early.
    ~DebugViewsTest() override {
        engine::DebugViews::Uninstall();
        engine::DebugDraw::Reset();
    }
};

TEST_F(DebugViewsTest, ColliderOutlinesAppearOnlyWhileTheViewIsOnAndFollowTheirObjects) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->AddComponent<engine::BoxCollider>(glm::vec3(2, 2, 2));
    crate->transform().SetPosition({10, 1, 50});
    // Size 2 times scale 2 is 4 across, so the edges' ends lie at x 8 or 12 and z 48 or 52.
    crate->transform().SetLocalScale(glm::vec3(2));
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    zone->AddComponent<engine::SphereCollider>(1.0f)->SetTrigger(true);
    engine::DebugViews::Install();

    EXPECT_TRUE(engine::DebugDraw::CollectFrame().empty()); // the view is off
    engine::DebugDraw::SetEnabled(true);
    const auto lines = engine::DebugDraw::CollectFrame();
    int boxEdges = 0, triggerLines = 0;
    for (const engine::DebugLine& l : lines) {
        if (l.color.r > 0.9f) ++triggerLines; // triggers are yellow, solid colliders green
        else {
            ++boxEdges;
            // Every corner of the scaled box is 2 units from its centre on each axis.
            EXPECT_NEAR(std::abs(l.a.x - 10), 2.0f, 1e-4f);
            EXPECT_NEAR(std::abs(l.a.z - 50), 2.0f, 1e-4f);
        }
    }
    EXPECT_EQ(boxEdges, 12);
    EXPECT_GT(triggerLines, 0);

    crate->SetActive(false);
    zone->SetActive(false);
    EXPECT_TRUE(engine::DebugDraw::CollectFrame().empty());
}

} // namespace
