#include "enemies/ZombieFat.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/Effect.h"
#include "enemies/AIBehaviour.h"
#include "enemies/PathFinder.h"
#include "support/BattleWorld.h"

namespace {

class ZombieFatTest : public BattleWorld {
protected:
    ZombieFatTest() {
        content.gameConfig.PercentExplosiveDamage = 30;
        content.gameConfig.distanceEnemyAtk = 7.0f; // 5.5 for the fat kind
    }
    // A battle whose schedule spawns nothing more: the tests place their zombies. Its one zombie is
    // kept alive, frozen far behind the officer, since a won battle hurts him no more.
    void Begin() {
        EnemyBase* parked = SpawnTurn(EnemyType::Zombie1, 1)[0];
        parked->AiBehaviour()->Stop();
        parked->Finder->SetMoving(false);
        officerAt = Officer()->transform().position();
        parked->transform().SetPosition(officerAt + Vec3(0, 0, -60));
        RunFrames(1);
    }
    ZombieFat* Fat(Vec3 offset) { return dynamic_cast<ZombieFat*>(SpawnAt(EnemyType::Zombie4, officerAt + offset)); }
    EnemyBase* Walker(Vec3 offset) { return SpawnAt(EnemyType::Zombie1, officerAt + offset); }
    int Deaths() const { return controller->totalEenemyDieInLevel; }
    Vec3 officerAt{0};
};

TEST_F(ZombieFatTest, TheBlastTakesAShareOfTheOfficersFullHealthOnlyWithinReach) {
    Begin();
    struct Case {
        float distance;
        int loss;
    };
    for (const Case& c : {Case{5.4f, 60}, Case{5.6f, 0}}) {
        Officer()->Hp = 37; // whatever is left, the share is of the table's 200
        Officer()->damageTaken.clear();
        ZombieFat* fat = Fat(Vec3(0, 0, c.distance));
        fat->Explosive();
        const std::vector<int> once{c.loss};
        EXPECT_EQ(Officer()->damageTaken, c.loss ? once : std::vector<int>{}) << "one share at " << c.distance;
        fat->TakeDamage(fat->Hp);
    }
}

TEST_F(ZombieFatTest, ShotDeadBeforeItsFuseItExplodesAndTheBlastChainsThroughAnotherFatZombie) {
    Begin();
    // A blast reaches about 5 m ahead and behind along the street. The first fat zombie's blast
    // meets the second, the near walker and the walker between them; only the second's blast, the
    // chain, reaches the last walker.
    ZombieFat* first = Fat(Vec3(0, 0, 30));
    ZombieFat* second = Fat(Vec3(0, 0, 34));
    second->Hp = 40; // low enough to die from 30 % of its table health
    EnemyBase* nearWalker = Walker(Vec3(3, 0, 26));
    EnemyBase* bothWalker = Walker(Vec3(2, 0, 32));
    EnemyBase* chainWalker = Walker(Vec3(0, 0, 38));
    ZombieFat* far = Fat(Vec3(0, 0, 60));
    const int farHp = far->Hp, deathsBefore = Deaths();

    first->TakeDamage(first->Hp);

    EXPECT_TRUE(second->CheckEnemyDie()) << "the chain: the second fat zombie died of the blast";
    // One share of 30 % of a walker's table 100 from each blast that reaches it, however many of
    // its body parts the blast meets.
    EXPECT_EQ(nearWalker->Hp, 70);
    EXPECT_EQ(bothWalker->Hp, 40) << "in both blasts";
    EXPECT_EQ(chainWalker->Hp, 70);
    EXPECT_EQ(far->Hp, farHp);
    EXPECT_EQ(Deaths(), deathsBefore + 2);
}

TEST_F(ZombieFatTest, InReachItLightsItsFuseAndExplodesOneAndAHalfSecondsLaterDyingOnce) {
    Begin();
    ZombieFat* fat = Fat(Vec3(0, 0, 5.0f));
    const int deathsBefore = Deaths();
    RunUntil([&] { return fat->IsAtk; }, 60);
    ASSERT_TRUE(fat->IsAtk);
    const std::int64_t lit = engine::Time::frameCount();
    RunUntil([&] { return fat->CheckEnemyDie(); }, 200);
    EXPECT_EQ(engine::Time::frameCount() - lit, 90);
    EXPECT_EQ(Officer()->damageTaken, std::vector<int>{60});
    EXPECT_EQ(Deaths(), deathsBefore + 1);
    fat->TakeDamage(50);
    RunFrames(10);
    EXPECT_EQ(Deaths(), deathsBefore + 1);
}

TEST_F(ZombieFatTest, AFusePutOutByAKickOrADeathIsNeverLitAgain) {
    Begin();
    ZombieFat* kicked = Fat(Vec3(0, 0, 5.0f));
    RunUntil([&] { return kicked->IsAtk; }, 60);
    kicked->MoveKIck();
    kicked->transform().SetPosition(officerAt + Vec3(0, 0, 5.0f)); // no push tween here: back in reach
    RunFrames(400);
    EXPECT_FALSE(kicked->CheckEnemyDie());
    EXPECT_TRUE(Officer()->damageTaken.empty());

    ZombieFat* shot = Fat(Vec3(-4, 0, 5.0f));
    RunUntil([&] { return shot->IsAtk; }, 60);
    shot->TakeDamage(shot->Hp); // dies with its fuse burning: no blast, but the poison cloud
    int clouds = 0;
    for (Effect* e : engine::FindObjectsOfType<Effect>())
        clouds += e->effectType == EffectType::Poison_Explosion &&
                  glm::distance(e->transform().position(), shot->transform().position() + Vec3(0, 0.2f, 0)) < 0.01f;
    EXPECT_EQ(clouds, 1);
    RunFrames(120);
    EXPECT_TRUE(Officer()->damageTaken.empty());
}

} // namespace
