/*
 * Follows effects from the object pool through their life: handed out, played for a set time,
 * switched off and handed out again in a clean state. Lifetime steps frames until the effect's
 * object goes inactive, which is how the tests know it is back in the pool. The last test takes
 * templates away and expects a null result.
 */
#include "battle/Effect.h"

#include <gtest/gtest.h>

#include "battle/ObjectPool.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "support/BattleWorld.h"

namespace {

class EffectTest : public BattleWorld {
protected:
    void SetUp() override { SpawnTurn(EnemyType::Zombie1, 1); }
    // Frames until the effect is back in its pool (at most `limit`).
    int Lifetime(Effect* effect, int limit) {
        // The check comes before the step, so an effect that is already inactive gives 0. A result
        // equal to the limit means it was not seen to end.
        for (int frames = 0; frames < limit; ++frames) {
            if (!effect->gameObject()->activeSelf()) return frames;
            RunFrames(1);
        }
        return limit;
    }
};

TEST_F(EffectTest, AnEnlargedParentedEffectComesBackFromItsPoolAtScaleOneWithoutParent) {
    engine::GameObject* gun = engine::GameObject::Create("Gun");
    Effect* blood = pool.InstantiateEffect(EffectType::Blood, Vec3(1, 2, 3));
    ASSERT_NE(blood, nullptr);
    blood->transform().SetLocalScale(Vec3(2.5f));
    blood->transform().SetParent(&gun->transform());
    Lifetime(blood, 300);
    ASSERT_FALSE(blood->gameObject()->activeSelf());
    Effect* again = pool.InstantiateEffect(EffectType::Blood, Vec3(0));
    EXPECT_EQ(again, blood) << "the pool hands the same object out again";
    EXPECT_EQ(again->transform().localScale(), Vec3(1));
    EXPECT_EQ(again->transform().parent(), nullptr);
}

TEST_F(EffectTest, AnEffectKeepingItsParticlesLivesOneSecondLongerThanOneThatClearsThem) {
    struct Case {
        EffectType type;
        bool clear;
    };
    for (const Case& c : {Case{EffectType::Blood, false}, Case{EffectType::Spark, true},
                          Case{EffectType::Poison_Explosion, false}}) {
        Effect* effect = pool.InstantiateEffect(c.type, Vec3(0));
        ASSERT_NE(effect, nullptr) << EnumName(c.type);
        // The expected time below is worked out from c.clear, so the template has to agree with it
        // first.
        ASSERT_EQ(effect->clearParticle, c.clear);
        // A wait of 1.5 s, for example, gives 90 frames when the particles are cleared and 150
        // when they are kept.
        const int expected = static_cast<int>(std::lround(effect->waitToDestroyTime * 60)) + (c.clear ? 0 : 60);
        EXPECT_NEAR(Lifetime(effect, 600), expected, 1) << EnumName(c.type);
    }
}

TEST_F(EffectTest, AKindWithoutATemplateIsRefusedWithAnErrorNamingIt) {
    engine::LogCapture log;
    // Keeps the first three templates only, which leaves FxTank without an entry.
    pool.effects.resize(3);
    EXPECT_EQ(pool.InstantiateEffect(EffectType::FxTank, Vec3(0)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FxTank"));
    // Here the entry stays but its prefab is empty, the other way for a kind to have no template.
    pool.zombies[2] = engine::Prefab{};
    EXPECT_EQ(pool.InstantiateEnemy(EnemyType::Zombie2, Vec3(0)), nullptr);
}

} // namespace
