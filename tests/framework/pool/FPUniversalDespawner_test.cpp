/*
 * Checks that pooled copies go back to their pool by themselves after a delay, once their
 * particles are dead, or once their sound has stopped. Three template functions each switch on one
 * of these triggers; a test takes a copy from a pool, advances simulated time with the frame
 * driver and looks at the copy's active flag and the pool's cached count. Particles and sound are
 * polled once a second, so those tests look shortly before and shortly after the one-second mark.
 * A pool manager has to exist before a pool is made, which the main fixture sees to.
 */
#include "framework/pool/FPUniversalDespawner.h"

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "framework/pool/FastPool.h"
#include "framework/pool/FastPoolManager.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Pool;

namespace {

const Prefab& Spark() {
    static const Prefab prefab{"DespawnTestSpark"};
    // The static Prefab holds just a name and outlives the registry's contents, so the
    // registration is tested on every call and not done once.
    if (!Templates::Has(prefab.name)) {
        Templates::Register(prefab.name, [] {
            GameObject* root = GameObject::Create("DespawnTestSpark");
            auto* despawner = root->AddComponent<FPUniversalDespawner>();
            despawner->despawnDelayed = true;
            // The timed tests look at 0.4 s and 0.6 s, on either side of this half second.
            despawner->delay = 0.5f;
            return root;
        });
    }
    return prefab;
}

// A one-shot burst whose particles live at most 0.4 s; it plays only when told to.
const Prefab& Burst() {
    static const Prefab prefab{"DespawnTestBurst"};
    if (!Templates::Has(prefab.name)) {
        Templates::Register(prefab.name, [] {
            GameObject* root = GameObject::Create("DespawnTestBurst");
            GameObject* emitter = GameObject::Create("Emitter");
            // The emitter sits on a child, so the despawner has to find it below its own object.
            emitter->transform().SetParent(&root->transform(), false);
            ParticleSettings settings;
            settings.duration = 0.1f;
            // With this off, particles seen after a take prove that the despawner started them.
            settings.playOnAwake = false;
            settings.lifetimeMin = 0.2f;
            settings.lifetimeMax = 0.4f;
            settings.bursts = {{0.0f, 8}};
            emitter->AddComponent<ParticleSystem>(settings);
            auto* despawner = root->AddComponent<FPUniversalDespawner>();
            despawner->despawnOnParticlesDead = true;
            despawner->resetParticleSystem = true;
            return root;
        });
    }
    return prefab;
}

// A half-second sound that starts when the copy wakes.
const Prefab& Shot() {
    static const Prefab prefab{"DespawnTestShot"};
    if (!Templates::Has(prefab.name)) {
        Templates::Register(prefab.name, [] {
            GameObject* root = GameObject::Create("DespawnTestShot");
            auto* source = root->AddComponent<AudioSource>();
            // Half of kSampleRate samples last half a second. Their content is irrelevant because
            // the tests look at whether the source is playing.
            source->clip = AudioClip::FromSamples("shot", std::vector<float>(AudioClip::kSampleRate / 2, 0.0f));
            source->playOnAwake = true;
            root->AddComponent<FPUniversalDespawner>()->despawnOnAudioSourceStop = true;
            return root;
        });
    }
    return prefab;
}

class DespawnerTest : public EngineTest {
protected:
    DespawnerTest() { GameObject::Create("Pools")->AddComponent<FastPoolManager>(); }
};

TEST_F(DespawnerTest, ACopyReturnsItselfAfterItsDelayEveryTimeItIsTaken) {
    FastPool* pool = FastPoolManager::CreatePool(Spark(), true, 1, 0);
    // A copy coming back from the cache has already been started, so the notification on take is
    // what sets its delay running again in the later rounds.
    pool->NotificationType = PoolItemNotificationType::Interface;

    for (int round = 0; round < 3; ++round) {
        GameObject* copy = pool->FastInstantiate();
        ASSERT_EQ(pool->Cached(), 0) << "round " << round;
        // 0.4 s is still inside the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and past
        // it.
        driver.RunFor(0.4);
        EXPECT_TRUE(copy->activeSelf()) << "round " << round;
        driver.RunFor(0.2);
        EXPECT_FALSE(copy->activeSelf()) << "round " << round;
        EXPECT_EQ(pool->Cached(), 1) << "returned exactly once, round " << round;
    }
}

TEST_F(DespawnerTest, ACopyFromANewlyMadeObjectReturnsToItsTemplatesPool) {
    // The preload of 0 leaves the cache empty, so the take below has to build a copy.
    FastPool* pool = FastPoolManager::GetPool(Spark(), 0);
    GameObject* copy = pool->FastInstantiate(); // new: started by its first frame, not by a notification
    driver.RunFor(0.6);
    EXPECT_EQ(pool->Cached(), 1);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(DespawnerTest, AnExplicitTargetPoolReceivesTheCopy) {
    FastPool* keyed = FastPoolManager::CreatePool(77, Spark(), true, 0, 0);
    GameObject* copy = keyed->FastInstantiate();
    // Set after the take but before the 0.5 s delay runs out. The pool is registered under 77,
    // apart from the template's own key, so the copy has to be told where to return.
    copy->GetComponent<FPUniversalDespawner>()->SetTargetPoolID(77);
    driver.RunFor(0.6);
    EXPECT_EQ(keyed->Cached(), 1);
}

TEST_F(DespawnerTest, ParticlesPlayOnTakeAndTheCopyReturnsAtTheFirstCheckAfterTheyDie) {
    FastPool* pool = FastPoolManager::CreatePool(Burst(), true, 1, 0);
    pool->NotificationType = PoolItemNotificationType::Interface;
    for (int round = 0; round < 2; ++round) {
        GameObject* copy = pool->FastInstantiate();
        auto* emitter = copy->GetComponentInChildren<ParticleSystem>();
        driver.Step(2);
        EXPECT_GT(emitter->particleCount(), 0) << "played on take, round " << round;
        // The particles are dead after about 0.4 s, but the check comes at 1 s. At a little over
        // 0.8 s the copy is still out, and another 0.3 s carries it to about 1.1 s and past the
        // check.
        driver.RunFor(0.8);
        EXPECT_FALSE(emitter->IsAlive());
        EXPECT_TRUE(copy->activeSelf()) << "waits for the once-a-second check, round " << round;
        driver.RunFor(0.3);
        EXPECT_FALSE(copy->activeSelf()) << "round " << round;
        EXPECT_EQ(pool->Cached(), 1);
    }
}

TEST_F(DespawnerTest, ACopyPutBackEarlyHasItsParticlesCleared) {
    FastPool* pool = FastPoolManager::CreatePool(Burst(), true, 1, 0);
    pool->NotificationType = PoolItemNotificationType::Interface;
    GameObject* copy = pool->FastInstantiate();
    auto* emitter = copy->GetComponentInChildren<ParticleSystem>();
    driver.Step(2);
    ASSERT_GT(emitter->particleCount(), 0);
    pool->FastDestroy(copy);
    // No frame runs between the return and this line, so the clearing has to happen inside
    // FastDestroy.
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(DespawnerTest, ACopyReturnsAtTheFirstCheckAfterItsSoundHasStopped) {
    FastPool* pool = FastPoolManager::GetPool(Shot(), 0);
    GameObject* copy = pool->FastInstantiate();
    driver.Step(1);
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
    // The sound ends at 0.5 s and the check comes at 1 s: this stops just short of it, and the
    // further 0.25 s reach about 1.1 s.
    driver.RunFor(0.85);
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(copy->activeSelf()) << "waits for the once-a-second check";
    driver.RunFor(0.25);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->Cached(), 1);
}

class DespawnerWithoutPoolTest : public EngineTest {};

TEST_F(DespawnerWithoutPoolTest, WithoutAPoolManagerTheDespawnerNamesTheObjectInAnError) {
    // Instantiated straight from the template, so the copy exists although there is no manager and
    // no pool.
    GameObject* copy = Templates::Instantiate(Spark());
    LogCapture log;
    driver.RunFor(0.6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing or disabled"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DespawnTestSpark"));
    // With nowhere to return to, the copy is left active and is not destroyed.
    EXPECT_TRUE(copy->activeSelf());
}

} // namespace
