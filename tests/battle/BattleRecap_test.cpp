/*
 * Adds blows to a BattleRecap::DamageByKind tally and compares what iterating over it yields,
 * before and after a clear.
 */
#include "battle/BattleRecap.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Copies the tally into plain pairs, so that one EXPECT_EQ checks kinds, sums and order together.
std::vector<std::pair<EnemyType, int>> Listed(const BattleRecap::DamageByKind& tally) {
    std::vector<std::pair<EnemyType, int>> out;
    for (const auto& [kind, damage] : tally) out.emplace_back(kind, damage);
    return out;
}
} // namespace

TEST(BattleRecapDamage, KindsAreListedInKindOrderWithTheirSumsAndOnlyOnceStruck) {
    BattleRecap::DamageByKind tally;
    EXPECT_TRUE(tally.empty());
    tally.Add(EnemyType::Zombie3, 30);
    tally.Add(EnemyType::Zombie1, 5);
    tally.Add(EnemyType::Zombie3, 12);
    tally.Add(EnemyType::Zombie2, 0); // a blow for nothing still names its kind
    tally.Add(static_cast<EnemyType>(200), 7); // not a kind: no slot
    // Zombie3 was added first yet comes last, with 30 + 12 = 42.
    EXPECT_EQ(Listed(tally), (std::vector<std::pair<EnemyType, int>>{
                                 {EnemyType::Zombie1, 5}, {EnemyType::Zombie2, 0}, {EnemyType::Zombie3, 42}}));
    tally.clear();
    EXPECT_TRUE(tally.empty());
    tally.Add(EnemyType::Zombie4, 9);
    // Kinds from before the clear must not come back, not even with a sum of 0.
    EXPECT_EQ(Listed(tally), (std::vector<std::pair<EnemyType, int>>{{EnemyType::Zombie4, 9}}));
}
