#include "enemies/Zombie3_Tank.h"

#include <gtest/gtest.h>

#include "core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "support/BattleWorld.h"

namespace {

class Zombie3_TankTest : public BattleWorld {};

// What a shot from the officer's side meets first, aimed at the chest or the head of a zombie.
int FirstLayerHit(EnemyBase* zombie, float height) {
    const Vec3 target = zombie->transform().position() + Vec3(0, height, 0);
    const Vec3 from = target + Vec3(0, 0, -20); // zombies face the officer, at smaller z
    engine::RaycastHit hit;
    const int mask = static_cast<int>(Layers::Mask(Layers::Enemy) | Layers::Mask(Layers::Enemy3NoDamage));
    if (!engine::Physics::Raycast(from, Vec3(0, 0, 1), hit, 40.0f, mask)) return -1;
    return hit.transform()->gameObject()->layer();
}

TEST_F(Zombie3_TankTest, TheTanksArmourFacesTheOfficerAndStaysSolidWhileOthersAreHitInTheBody) {
    auto tanks = SpawnTurn(EnemyType::Zombie3, 1);
    RunFrames(2); // past every first frame (the ragdoll switch turns its limbs off then)
    EXPECT_EQ(FirstLayerHit(tanks[0], 1.05f * 5.2f), Layers::Enemy3NoDamage);
    EXPECT_EQ(FirstLayerHit(tanks[0], 1.66f * 5.2f), Layers::Enemy3NoDamage);
    EnemyBase* walker = SpawnAt(EnemyType::Zombie1, tanks[0]->transform().position() + Vec3(6, 0, 0));
    RunFrames(2);
    EXPECT_EQ(FirstLayerHit(walker, 1.05f * 5.2f), Layers::Enemy);
}

} // namespace
