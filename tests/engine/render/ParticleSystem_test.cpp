#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

// A burst of 10 particles at play, living exactly 0.5 s; the emission cycle lasts 0.2 s.
engine::ParticleSettings Burst(bool playOnAwake = true) {
    engine::ParticleSettings s;
    s.duration = 0.2f;
    s.playOnAwake = playOnAwake;
    s.bursts = {{0.0f, 10}};
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    return s;
}

class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystem* Make(const char* name, engine::ParticleSettings s, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name);
        if (parent) o->transform().SetParent(&parent->transform(), false);
        return o->AddComponent<ParticleSystem>(s);
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeInGameTimeAndThenTheSystemIsDead) {
    ParticleSystem* p = Make("Sparks", Burst());
    EXPECT_EQ(p->particleCount(), 10); // the burst shows on the frame the effect is spawned
    EXPECT_TRUE(p->IsAlive());
    driver.RunFor(0.3);
    EXPECT_FALSE(p->isEmitting()); // the 0.2 s cycle is over
    EXPECT_TRUE(p->IsAlive());     // but its particles still fly
    engine::Time::SetTimeScale(0);  // a paused battle freezes effects
    driver.RunFor(1.0);
    EXPECT_TRUE(p->IsAlive());
    engine::Time::SetTimeScale(1);
    driver.RunFor(0.25);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopBehavioursDifferInWhetherParticlesOutLiveTheStop) {
    struct Case {
        ParticleSystemStopBehavior behavior;
        bool aliveRightAfter;
    } cases[] = {{ParticleSystemStopBehavior::StopEmitting, true}, {ParticleSystemStopBehavior::StopEmittingAndClear, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.behavior));
        engine::ParticleSettings s = Burst();
        s.looping = true;
        s.rateOverTime = 50;
        ParticleSystem* p = Make("Smoke", s);
        driver.Step(3);
        p->Stop(true, c.behavior);
        EXPECT_FALSE(p->isEmitting());
        EXPECT_EQ(p->IsAlive(), c.aliveRightAfter);
        const int left = p->particleCount();
        driver.Step(3);
        EXPECT_LE(p->particleCount(), left); // nothing new comes out
        driver.RunFor(0.6);
        EXPECT_FALSE(p->IsAlive());
    }
}

TEST_F(ParticleSystemTest, WithChildrenFormsReachTheWholeEffectAndTheSingleFormsOnlyThisSystem) {
    engine::ParticleSettings looping = Burst();
    looping.looping = true;
    ParticleSystem* parent = Make("Explosion", looping);
    ParticleSystem* child = Make("Cloud", looping, parent->gameObject());

    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)); // the child still emits
    EXPECT_TRUE(child->isEmitting());

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));
    parent->Play(true);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 10);

    parent->Clear(true);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isPlaying()); // clearing keeps the play state
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestartButReEnablingAPooledEffectDoes) {
    ParticleSystem* p = Make("Blood", Burst());
    driver.RunFor(0.1);
    p->Play();
    EXPECT_EQ(p->particleCount(), 10); // no second burst
    driver.RunFor(1.0);
    ASSERT_FALSE(p->IsAlive());
    p->gameObject()->SetActive(false); // back to the pool...
    p->gameObject()->SetActive(true);  // ...and out again
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotPlayOnAwakeWaitsForPlay) {
    ParticleSystem* p = Make("Dust", Burst(false));
    driver.Step(5);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    EXPECT_TRUE(p->IsAlive());
}

// The quality's particle share thins a burst and caps the system, but a system that emits keeps at
// least one particle, so it is alive exactly as long at every quality.
TEST_F(ParticleSystemTest, AParticleShareThinsBurstsAndKeepsTheSystemAlive) {
    struct Case {
        float share;
        int burst;
        int shown;
    };
    for (const Case& c : {Case{1.0f, 10, 10}, Case{0.35f, 10, 3}, Case{0.35f, 1, 1}, Case{0.0f, 10, 1}}) {
        engine::RenderQuality::Current().particleShare = c.share;
        engine::ParticleSettings settings = Burst();
        settings.bursts = {{0.0f, c.burst}};
        ParticleSystem* p = Make("Sparks", settings);
        EXPECT_EQ(p->particleCount(), c.shown) << c.share << " of " << c.burst;
        driver.RunFor(0.3);
        EXPECT_TRUE(p->IsAlive()) << c.share;
        driver.RunFor(0.3);
        EXPECT_FALSE(p->IsAlive()) << c.share;
    }
    engine::RenderQuality::Reset();
}

} // namespace
