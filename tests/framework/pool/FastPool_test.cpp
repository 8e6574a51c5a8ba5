/*
 * Checks object pools and the manager that registers them: preloading, taking and returning
 * copies, notifications, capacity, clearing, usage figures and error messages. Most tests make a
 * pool through the manager's static calls, take and return copies of one small template, and then
 * compare object identity, the cached count and the number of live copies in the world. Listeners
 * on the template's root and child count wakes and notifications separately. Destroying an object
 * takes effect at the end of a frame, so tests step the driver before they count what is left.
 */
#include "framework/pool/FastPool.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/pool/FastPoolExtensions.h"
#include "framework/pool/FastPoolManager.h"
#include "framework/pool/IFastPoolItem.h"

using namespace engine;
using namespace Corvane::Core::Runtime::Pool;

namespace {

// Counts every way a pool can tell an object that it was taken or put back.
class PoolListener : public Component, public IFastPoolItem {
public:
    // The messages and the interface methods share their names but raise separate counters, so a
    // test can tell by which route a notification arrived.
    PoolListener() {
        RegisterMessage("OnFastInstantiate", [this](const MessageArg&) { ++messagesIn; });
        RegisterMessage("OnFastDestroy", [this](const MessageArg&) { ++messagesOut; });
    }
    void OnFastInstantiate() override { ++interfaceIn; }
    void OnFastDestroy() override { ++interfaceOut; }
    int In() const { return messagesIn + interfaceIn; }
    int Out() const { return messagesOut + interfaceOut; }

    int messagesIn = 0, messagesOut = 0, interfaceIn = 0, interfaceOut = 0;
    // Stays 0 while a copy has not yet been activated and stays 1 however often it is returned and
    // taken again, which distinguishes waking from mere reactivation.
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

// A root with a listener and a child with one, so broadcasting differs from sending. Registered
// on every use: other tests may empty the template registry.
const Prefab& Zombie() {
    static const Prefab prefab{"PoolTestZombie"};
    if (!Templates::Has(prefab.name)) {
        Templates::Register(prefab.name, [] {
            GameObject* root = GameObject::Create("PoolTestZombie");
            root->AddComponent<PoolListener>();
            GameObject* child = GameObject::Create("Arm");
            child->transform().SetParent(&root->transform(), false);
            child->AddComponent<PoolListener>();
            return root;
        });
    }
    return prefab;
}

PoolListener* RootListener(GameObject* o) { return o->GetComponent<PoolListener>(); }
PoolListener* ChildListener(GameObject* o) {
    // Needs an object with at least one child, since front() on an empty list is undefined. Zombie
    // copies have the arm.
    return o->transform().children().front()->gameObject()->GetComponent<PoolListener>();
}

class FastPoolTest : public EngineTest {
protected:
    FastPoolTest() {
        managerObject = GameObject::Create("Pools");
        // The holder is active, so the manager is registered as the instance before the test body
        // uses the static calls.
        manager = managerObject->AddComponent<FastPoolManager>();
    }

    // Counts by exact name, inactive copies included. A pool's warm source carries the suffix
    // "_SceneSource" and the child is called "Arm", so neither is counted.
    int LiveCopies() const {
        int count = 0;
        World::Current().ForEachObject([&](GameObject* o) {
            if (o->name() == "PoolTestZombie") ++count;
        });
        return count;
    }

    GameObject* managerObject = nullptr;
    FastPoolManager* manager = nullptr;
};

TEST_F(FastPoolTest, LookupCreatesAWarmPoolWithFivePreloadedInactiveCopies) {
    // Without further arguments a lookup that finds no pool makes one with the defaults, a warm
    // source and a preload of five.
    FastPool* pool = FastPoolManager::GetPool(Zombie());
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->IsValid());
    EXPECT_EQ(pool->Cached(), 5);
    EXPECT_EQ(LiveCopies(), 5);

    GameObject* source = pool->SceneSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->name(), "PoolTestZombie_SceneSource");
    EXPECT_FALSE(source->activeSelf());
    EXPECT_EQ(source->transform().parent(), &managerObject->transform());
    EXPECT_EQ(RootListener(source)->awakes, 0) << "the warm source never wakes";

    EXPECT_EQ(FastPoolManager::GetPool(Zombie()), pool) << "the second lookup finds the same pool";
    EXPECT_EQ(manager->Pools().size(), 1u);
}

TEST_F(FastPoolTest, APreloadAddsInactiveCopiesThatLaterTakesHandOutWithoutBuilding) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 2, 0);
    // Adds to the cache and does not fill it up to a total: 2 from the creation plus 3 here give
    // 5.
    pool->Preload(3);
    EXPECT_EQ(pool->Cached(), 5);
    EXPECT_EQ(LiveCopies(), 5);
    for (int i = 0; i < 5; ++i) {
        GameObject* copy = pool->FastInstantiate();
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(RootListener(copy)->awakes, 1) << "a preloaded copy wakes when first taken, " << i;
    }
    EXPECT_EQ(LiveCopies(), 5) << "no take built a copy";
}

TEST_F(FastPoolTest, TakingMoreThanTheCacheReturnsCachedCopiesLastFirstAndNotifiesOnlyThem) {
    // Preload 0 and capacity 0. The zero capacity sets no limit, as the five returns below are all
    // kept.
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 0, 0);
    pool->NotificationType = PoolItemNotificationType::Interface;
    std::vector<GameObject*> cachedOrder;
    for (int i = 0; i < 5; ++i) {
        // The cache is empty here, so each of these takes builds a new copy and sends no
        // notification.
        GameObject* copy = pool->FastInstantiate();
        cachedOrder.push_back(copy);
    }
    for (GameObject* copy : cachedOrder) pool->FastDestroy(copy);
    ASSERT_EQ(pool->Cached(), 5);

    std::vector<GameObject*> taken;
    for (int i = 0; i < 7; ++i) taken.push_back(pool->FastInstantiate());

    for (int i = 0; i < 5; ++i) {
        // The cache works as a stack. Returned in the order 0 to 4, copy 4 lies on top, so take 0
        // gives cachedOrder[4] and take 4 gives cachedOrder[0].
        EXPECT_EQ(taken[i], cachedOrder[4 - i]) << "take " << i;
        EXPECT_EQ(RootListener(taken[i])->interfaceIn, 1) << "take " << i;
    }
    // Takes 5 and 6 find the cache empty and build new copies.
    for (int i = 5; i < 7; ++i) {
        EXPECT_EQ(RootListener(taken[i])->interfaceIn, 0) << "a new copy is not notified";
        EXPECT_EQ(std::find(cachedOrder.begin(), cachedOrder.end(), taken[i]), cachedOrder.end());
    }
    for (GameObject* copy : taken) {
        EXPECT_TRUE(copy->activeInHierarchy());
        // Holds for the reused copies as well: being returned and taken again does not wake them a
        // second time.
        EXPECT_EQ(RootListener(copy)->awakes, 1);
    }
    EXPECT_EQ(pool->Cached(), 0);
}

// One way of notifying, with the calls expected on the root and on the child for a single return
// followed by a single take.
struct NotificationCase {
    const char* name;
    PoolItemNotificationType type;
    int rootMessages, childMessages, rootInterface, childInterface;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
[[maybe_unused]] void PrintTo(const NotificationCase& c, std::ostream* os) { *os << c.name; }

class NotificationKinds : public FastPoolTest, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(NotificationKinds, ReachTheRightComponentsOnReturnAndOnTake) {
    const NotificationCase& c = GetParam();
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 0, 0);
    pool->NotificationType = c.type;
    GameObject* copy = pool->FastInstantiate();
    pool->FastDestroy(copy);
    // The first take built the copy and notified nobody, so one return and this take leave exactly
    // one "out" and one "in" to count. It is an assertion because the counters read below belong
    // to this copy.
    ASSERT_EQ(pool->FastInstantiate(), copy);

    PoolListener* root = RootListener(copy);
    PoolListener* child = ChildListener(copy);
    EXPECT_EQ(root->messagesOut, c.rootMessages);
    EXPECT_EQ(root->messagesIn, c.rootMessages);
    EXPECT_EQ(child->messagesOut, c.childMessages);
    EXPECT_EQ(child->messagesIn, c.childMessages);
    EXPECT_EQ(root->interfaceOut, c.rootInterface);
    EXPECT_EQ(root->interfaceIn, c.rootInterface);
    EXPECT_EQ(child->interfaceOut, c.childInterface);
    EXPECT_EQ(child->interfaceIn, c.childInterface);
}

// The broadcast is the one kind that also reaches the child; the interface and the plain message
// stop at the root. The case names become part of the test names, so they have to be unique and
// made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Pool, NotificationKinds,
                         ::testing::Values(NotificationCase{"None", PoolItemNotificationType::None, 0, 0, 0, 0},
                                           NotificationCase{"Interface", PoolItemNotificationType::Interface, 0, 0, 1, 0},
                                           NotificationCase{"SendMessage", PoolItemNotificationType::SendMessage, 1, 0, 0, 0},
                                           NotificationCase{"BroadcastMessage", PoolItemNotificationType::BroadcastMessage,
                                                            1, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FastPoolTest, AReturnBeyondCapacityDestroysTheCopyAtTheEndOfTheFrame) {
    // Preload 2 and capacity 2, so the cache is full from the start.
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), false, 2, 2);
    ASSERT_EQ(pool->Cached(), 2);
    // Made outside the pool, because a copy taken from it would free a place and its return would
    // then fit.
    GameObject* extra = Templates::Instantiate(Zombie());
    // The Ref turns false once the object is gone, which allows a check after destruction where a
    // raw pointer would dangle.
    Ref<GameObject> extraRef(extra);
    pool->FastDestroy(extra);
    EXPECT_EQ(pool->Cached(), 2);
    EXPECT_TRUE(extraRef) << "destruction is deferred";
    driver.Step(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(LiveCopies(), 2);
}

TEST_F(FastPoolTest, ACachedCopyDestroyedByHandIsSkippedWithAWarning) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), false, 2, 0);
    GameObject* bottom = pool->FastInstantiate();
    GameObject* top = pool->FastInstantiate();
    pool->FastDestroy(bottom);
    pool->FastDestroy(top);
    // Takes effect at the end of the frame, hence the step. The pool is not told and still holds
    // an entry for the dead copy on top of its stack.
    Destroy(top);
    driver.Step(1);

    LogCapture log;
    // The take drops the dead top entry with one warning and goes on to the next one, so the
    // caller gets a usable copy and the cache ends up empty.
    EXPECT_EQ(pool->FastInstantiate(), bottom);
    EXPECT_EQ(log.Count(LogLevel::Warning, "destroyed entry"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PoolTestZombie"));
    EXPECT_EQ(pool->Cached(), 0);
}

TEST_F(FastPoolTest, ASecondReturnOfTheSameCopyIsIgnoredSoItIsNeverHandedOutTwice) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 0, 0);
    GameObject* copy = pool->FastInstantiate();
    pool->FastDestroy(copy);
    LogCapture log;
    // Were this return stored as well, the cache would hold the same object twice and the two
    // takes below would give it to two users.
    pool->FastDestroy(copy);
    EXPECT_EQ(pool->Cached(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "already in the pool"), 1);
    GameObject* first = pool->FastInstantiate();
    // The single cached entry went to the first take, so this one has to build a new copy.
    GameObject* second = pool->FastInstantiate();
    EXPECT_EQ(first, copy);
    EXPECT_NE(second, copy);
}

TEST_F(FastPoolTest, ATakenCopyGetsTheLocalPlacementUnderItsParent) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 1, 0);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    for (int take = 0; take < 2; ++take) { // the cached copy, then a new one
        // The position and rotation are local to the given parent, and the result must not depend
        // on whether the copy was cached or built.
        GameObject* copy = pool->FastInstantiate({1.0f, 2.0f, 3.0f}, turn, &holder->transform());
        EXPECT_EQ(copy->transform().parent(), &holder->transform()) << "take " << take;
        EXPECT_NEAR(glm::distance(copy->transform().localPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
        // Holder stands at x = 10 without rotation, so the local (1, 2, 3) becomes (11, 2, 3) in
        // the world.
        EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(11, 2, 3)), 0.0f, 1e-5f);
        // The dot product of two unit quaternions is 1 when they are equal, which gives a single
        // number to compare within a tolerance.
        EXPECT_NEAR(glm::dot(copy->transform().localRotation(), turn), 1.0f, 1e-5f);
        EXPECT_TRUE(copy->activeInHierarchy());
    }
}

TEST_F(FastPoolTest, ParentOnCacheMovesReturnedCopiesUnderTheManager) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 0, 0);
    pool->ParentOnCache = true;
    GameObject* holder = GameObject::Create("Holder");
    // Taken under Holder first, so that finding the manager as parent afterwards shows that the
    // return moved it.
    GameObject* copy = pool->FastInstantiate(&holder->transform());
    pool->FastDestroy(copy);
    EXPECT_EQ(copy->transform().parent(), &managerObject->transform());
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(FastPoolTest, ClearingAtOnceOrOnePerFrameDestroysEveryCachedCopy) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 3, 0);
    pool->ClearCache();
    EXPECT_EQ(pool->Cached(), 0);
    // ClearCache empties the list at once, but the objects live until the end of the frame.
    driver.Step(1);
    EXPECT_EQ(LiveCopies(), 0);

    // The key 7 registers a second pool for the same template; the first one is still registered
    // although it is empty.
    FastPool* slow = FastPoolManager::CreatePool(7, Zombie(), true, 3, 0);
    ASSERT_NE(slow, pool);
    manager->StartRoutine(slow->CoClearCache());
    std::vector<int> cachedPerFrame;
    for (int frame = 0; frame < 4; ++frame) {
        driver.Step(1);
        cachedPerFrame.push_back(slow->Cached());
    }
    // Three cached copies go one per frame, leaving 2, 1 and 0. The fourth step shows that the
    // finished routine does no harm on an empty cache.
    EXPECT_EQ(cachedPerFrame, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(LiveCopies(), 0);
}

TEST_F(FastPoolTest, SlowDestructionClearsEveryPoolInTurnAndKeepsThemRegistered) {
    FastPool* a = FastPoolManager::CreatePool(1, Zombie(), true, 2, 0);
    FastPool* b = FastPoolManager::CreatePool(2, Zombie(), true, 2, 0);
    manager->StartRoutine(FastPoolManager::CoDestroyPoolSlowly());
    // Two copies at one per frame take two frames, which is just enough for the first pool and
    // leaves the second untouched.
    driver.Step(2);
    EXPECT_EQ(a->Cached(), 0);
    EXPECT_EQ(b->Cached(), 2) << "the second pool waits for the first";
    // Three steps for the second pool's two copies leave one frame to spare.
    driver.Step(3);
    EXPECT_EQ(b->Cached(), 0);
    EXPECT_EQ(manager->Pools().size(), 2u);
}

TEST_F(FastPoolTest, DestroyingAPoolClearsItAndForgetsIt) {
    FastPool* pool = FastPoolManager::GetPool(Zombie());
    FastPoolManager::DestroyPool(pool);
    // Forgotten at once, while the cached copies themselves need the step below before they are
    // gone.
    EXPECT_TRUE(manager->Pools().empty());
    driver.Step(1);
    EXPECT_EQ(LiveCopies(), 0);
    EXPECT_NE(FastPoolManager::GetPool(Zombie()), nullptr) << "a later lookup makes a fresh pool";
}

TEST_F(FastPoolTest, MissingTemplatesAndObjectsAreLoggedAndYieldNothing) {
    LogCapture log;
    // The name has no registered template, so the pool is refused and null comes back; callers
    // have to check the result.
    EXPECT_EQ(FastPoolManager::CreatePool(Prefab{"NoSuchTemplate"}, true, 5, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Creating pool with null object"));
    EXPECT_EQ(FastPoolManager::GetPool(Prefab{}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to get pool for null object"));
    // The cast selects the overload that takes a component.
    EXPECT_EQ(FastPoolManager::GetPool(static_cast<const Component*>(nullptr)), nullptr);

    FastPool* pool = FastPoolManager::GetPool(Zombie());
    pool->FastDestroy(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Attempt to destroy a null object"));
    EXPECT_EQ(pool->Cached(), 5);
    // The refused requests above left nothing registered, so the one entry is Zombie's pool.
    EXPECT_TRUE(manager->Pools().size() == 1u);
}

TEST_F(FastPoolTest, ASecondManagerLogsAnErrorAndTheFirstStaysRegistered) {
    LogCapture log;
    GameObject* other = GameObject::Create("MorePools");
    other->AddComponent<FastPoolManager>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You cannot have more than one instance of FastPoolManager in the scene!"));
    // The later manager does not take over, so pools registered with the first one can still be
    // found.
    EXPECT_EQ(FastPoolManager::Instance(), manager);
}

class PoolManagerTest : public EngineTest {};

TEST_F(PoolManagerTest, PredefinedPoolsAreRegisteredOnWakeAndDuplicateIdsRejected) {
    GameObject* holder = GameObject::Create("Pools");
    // Kept inactive so that the manager does not wake before its predefined pools are filled in;
    // it reads that list on waking.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<FastPoolManager>();
    for (int i = 0; i < 2; ++i) {
        // Both pools use the same template and set no ID of their own, so they end up with the
        // same one and the second is rejected.
        auto pool = std::make_shared<FastPool>();
        pool->sourcePrefab = Zombie();
        pool->PreloadCount = 1;
        manager->predefinedPools.push_back(pool);
    }
    LogCapture log;
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FastPoolManager has a several pools with the same ID"));
    EXPECT_EQ(manager->Pools().size(), 1u);
    // Waking empties the list, including the entry that was rejected.
    EXPECT_TRUE(manager->predefinedPools.empty());
    // The count of 1 comes from PreloadCount above. A pool made by the lookup itself would hold
    // the default five.
    EXPECT_EQ(FastPoolManager::GetPool(Zombie())->Cached(), 1);
}

TEST_F(PoolManagerTest, WithoutAManagerNoPoolIsMade) {
    LogCapture log;
    // A lookup does not make a manager on demand: it logs one error and returns null.
    EXPECT_EQ(FastPoolManager::GetPool(Zombie()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(FastPoolTest, ExtensionsRoundTripThroughTheTemplatesPool) {
    // The template's pool does not exist yet, so this call makes it with five preloaded copies and
    // takes one of them.
    GameObject* copy = FastPoolExtensions::FastInstantiate(Zombie(), {0, 1, 0}, glm::quat(1, 0, 0, 0));
    FastPool* pool = FastPoolManager::GetPool(Zombie());
    EXPECT_EQ(pool->Cached(), 4) << "taken from the five preloaded";
    FastPoolExtensions::FastDestroy(copy, Zombie());
    EXPECT_EQ(pool->Cached(), 5);

    GameObject* keyed = FastPoolExtensions::FastInstantiate(Zombie(), 42);
    FastPoolExtensions::FastDestroy(keyed, 42);
    // One cached copy, the one just returned: the keyed call does not preload five as the lookup
    // by template does.
    EXPECT_EQ(FastPoolManager::GetPool(42, Zombie())->Cached(), 1);
    EXPECT_EQ(manager->Pools().size(), 2u);
}

} // namespace

TEST_F(FastPoolTest, UsageCountsCopiesOutAndTheMostOutAtOnceSinceTheMakingAndSinceAReset) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 3, 0);
    FastPool::Usage start = pool->GetUsage();
    EXPECT_EQ(start.size, 3);
    EXPECT_EQ(start.cached, 3);
    EXPECT_EQ(start.inUse, 0);
    EXPECT_EQ(start.peakInUseEver, 0) << "a preload is no need";
    EXPECT_EQ(start.reserved, 3);
    // Three copies and the warm source, each a root and its arm with a listener apiece.
    EXPECT_EQ(start.objects, 8);
    EXPECT_EQ(start.components, 8);
    EXPECT_EQ(start.largestCopy, 2);

    std::vector<GameObject*> out;
    // Three takes use up the preload and two build new copies, so the pool's size grows from 3 to
    // 5. After three returns 2 are still out, while the peak stays at 5.
    for (int i = 0; i < 5; ++i) out.push_back(pool->FastInstantiate());
    for (int i = 0; i < 3; ++i) pool->FastDestroy(out[static_cast<size_t>(i)]);
    FastPool::Usage afterFive = pool->GetUsage();
    EXPECT_EQ(afterFive.size, 5);
    EXPECT_EQ(afterFive.inUse, 2);
    EXPECT_EQ(afterFive.peakInUse, 5);
    EXPECT_EQ(afterFive.peakInUseEver, 5);

    // Restarts the span's peak but leaves peakInUseEver alone. With 2 copies out, the take below
    // raises the span's peak to 3 while the all-time figure stays at 5.
    pool->ResetPeak();
    EXPECT_EQ(pool->GetUsage().peakInUse, 2) << "a new span starts from what is out";
    pool->FastInstantiate();
    EXPECT_EQ(pool->GetUsage().peakInUse, 3);
    EXPECT_EQ(pool->GetUsage().peakInUseEver, 5);
    EXPECT_EQ(pool->GetUsage().reserved, 3) << "copies made for takes fill nothing ahead";
}

TEST_F(FastPoolTest, UsageForgetsACopyInUseThatSomeoneDestroyed) {
    FastPool* pool = FastPoolManager::CreatePool(Zombie(), true, 0, 0);
    GameObject* kept = pool->FastInstantiate();
    // Destroyed while in use and without telling the pool, which has to notice by itself that the
    // copy is gone.
    Destroy(pool->FastInstantiate());
    driver.Step(1);
    FastPool::Usage usage = pool->GetUsage();
    EXPECT_EQ(usage.size, 1);
    EXPECT_EQ(usage.inUse, 1);
    // The next making recounts what is out: the kept copy and the new one, not three.
    pool->FastInstantiate();
    EXPECT_EQ(pool->GetUsage().peakInUse, 2);
    pool->FastDestroy(kept);
    // Of the two copies out, the kept one went back to the cache, which leaves the new one.
    EXPECT_EQ(pool->GetUsage().inUse, 1);
}
