/*
 * Checks that FixY moves a child to world height zero, rather than local height zero, and returns
 * the new world position.
 */
#include "framework/extensions/VectorExtensions.h"

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using Corvane::Core::Runtime::Extensions::VectorExtensions;

namespace {

class VectorExtensionsTest : public EngineTest {};

TEST_F(VectorExtensionsTest, FixYPutsTheWorldHeightToZeroUnderARaisedParent) {
    GameObject* parent = GameObject::Create("Floor");
    parent->transform().SetPosition({0, 5, 0});
    GameObject* child = GameObject::Create("Officer");
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 2, 3});

    // The child starts at world height 5 + 2 = 7. Reaching 0 under a parent at 5 takes a local
    // height of -5, while x and z stay.
    const glm::vec3 fixed = VectorExtensions::FixY(child->transform());
    EXPECT_EQ(fixed, glm::vec3(1, 0, 3));
    EXPECT_NEAR(glm::distance(child->transform().position(), glm::vec3(1, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().y, -5.0f, 1e-5f);
}

} // namespace
