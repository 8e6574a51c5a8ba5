#include "engine/render/CharacterModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

std::vector<const engine::Mesh*> PartMeshes(const engine::CharacterLook& look) {
    engine::GameObject* root = engine::GameObject::Create("Body");
    engine::CharacterModel::Build(root->transform(), look);
    std::vector<const engine::Mesh*> meshes;
    for (const engine::MeshRenderer* part : root->GetComponentsInChildren<engine::MeshRenderer>())
        meshes.push_back(part->mesh.get());
    return meshes;
}

using CharacterModelTest = EngineTest;

// A pool of bodies holds one set of meshes; a look that differs in anything has its own.
TEST_F(CharacterModelTest, RigsOfOneLookShareTheirPartMeshesAndOtherLooksHaveTheirOwn) {
    engine::CharacterLook look;
    const auto first = PartMeshes(look);
    ASSERT_EQ(first.size(), 11u) << "a mesh per joint";
    EXPECT_EQ(PartMeshes(look), first);
    look.wounds = true; // bare forearms and blood: other meshes
    const auto wounded = PartMeshes(look);
    ASSERT_EQ(wounded.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(wounded[i], first[i]) << "part " << i;
}

} // namespace
