#include "core/EventManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/engine/EngineFixture.h"

// The whole catalogue, so that every event header is compiled.
#include "core/events/AmmunitionOutEvent.h"
#include "core/events/CompleteTutStepEvent.h"
#include "core/events/ConpleteTutorialEvent.h"
#include "core/events/EndOpenShopEvent.h"
#include "core/events/EnemyDieEvent.h"
#include "core/events/GunCategorySelectEvent.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "core/events/PlayerDieEvent.h"
#include "core/events/PlayerTakeDamageEvent.h"
#include "core/events/SelectGameModeEvent.h"
#include "core/events/StartOpenShopEvent.h"
#include "core/events/SwapGunEvent.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;
using Corvane::Core::Runtime::EventManager::GameEvent;

namespace {

// A listener that writes "<name>:<what>" to a shared log; `onDie` lets a test act mid-raise.
class Listener {
public:
    Listener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void EnemyDieCallback(const EnemyDieEvent& e) {
        log_.push_back(name_ + ":die" + (e.SceneView == SceneViewType::GamePlay ? "@battle" : ""));
        if (onDie) onDie();
    }
    void OtherEnemyDieCallback(const EnemyDieEvent&) { log_.push_back(name_ + ":other"); }
    void DamageCallback(const PlayerTakeDamageEvent& e) { log_.push_back(name_ + ":hp" + std::to_string(e.PlayerHp)); }
    void AmmoCallback(const AmmunitionOutEvent&) { log_.push_back(name_ + ":ammo"); }
    void AnyCallback(const GameEvent&) { log_.push_back(name_ + ":any"); }

    EventDelegate<EnemyDieEvent> Die() { return EventDelegate<EnemyDieEvent>::Of<&Listener::EnemyDieCallback>(this); }

    std::function<void()> onDie;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class EventManagerTest : public ::testing::Test {
protected:
    EventManager bus;
    std::vector<std::string> log;
    Listener a{"A", log};
    Listener b{"B", log};
    Listener c{"C", log};

    std::vector<std::string> RaiseDie() {
        log.clear();
        bus.Raise(EnemyDieEvent(SceneViewType::GamePlay));
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, DeliversToHandlersInRegistrationOrderAndReaddingMovesAHandlerLast) {
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "B:die@battle"}));
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "B:die@battle"}));

    bus.RemoveListener(a.Die());
    bus.AddListener(a.Die());
    EXPECT_EQ(RaiseDie(), (Log{"B:die@battle", "A:die@battle"}));
}

TEST_F(EventManagerTest, AHandlerIsItsObjectAndMethod) {
    bus.AddListener(a.Die());
    bus.AddListener(a.Die());  // made anew from the same method of the same object: the same handler
    EXPECT_EQ(bus.DelegateLookupCount(), 1);
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle"}));

    // Another method of the same object, and the same method of another object, are other handlers.
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Listener::OtherEnemyDieCallback>(&a));
    bus.AddListener(b.Die());
    EXPECT_EQ(bus.DelegateLookupCount(), 3);
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "A:other", "B:die@battle"}));

    bus.RemoveListener(a.Die());
    bus.RemoveListener(a.Die());  // no longer registered: nothing happens
    bus.RemoveListener(c.Die());  // never registered
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
    EXPECT_EQ(RaiseDie(), (Log{"A:other", "B:die@battle"}));
}

// The bus keeps removed handlers' lookup entries for later registrations: an entry taken over by
// another handler must answer for that one only.
TEST_F(EventManagerTest, AHandlerRegisteredAfterAnotherLeftIsFoundAsItselfOnly) {
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    bus.RemoveListener(a.Die());
    bus.AddListener(c.Die());
    bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&a));
    EXPECT_EQ(bus.DelegateLookupCount(), 3);
    EXPECT_EQ(RaiseDie(), (Log{"B:die@battle", "C:die@battle"}));
    bus.RemoveListener(a.Die()); // gone already: removes nothing
    bus.RemoveListener(c.Die());
    bus.AddListener(a.Die());
    EXPECT_EQ(RaiseDie(), (Log{"B:die@battle", "A:die@battle"}));
    log.clear();
    bus.Raise(PlayerTakeDamageEvent(40));
    EXPECT_EQ(log, (Log{"A:hp40"}));
}

TEST_F(EventManagerTest, RemovingEveryHandlerLeavesNothingToCall) {
    bus.AddListener(a.Die());
    bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&a));
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
    bus.RemoveListener(a.Die());
    bus.RemoveListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&a));
    EXPECT_EQ(bus.DelegateLookupCount(), 0);
    EXPECT_TRUE(RaiseDie().empty());
    bus.Raise(PlayerTakeDamageEvent(40));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, OnlyHandlersOfExactlyTheEventsClassAreCalled) {
    bus.AddListener(EventManager::EventDelegate<GameEvent>::Of<&Listener::AnyCallback>(&a));
    bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&b));
    bus.AddListener(EventDelegate<AmmunitionOutEvent>::Of<&Listener::AmmoCallback>(&c));

    EXPECT_TRUE(RaiseDie().empty());  // nobody listens to EnemyDieEvent, the base handler included
    bus.Raise(PlayerTakeDamageEvent(35));
    bus.Raise(AmmunitionOutEvent());
    bus.Raise(GameEvent());
    EXPECT_EQ(log, (Log{"B:hp35", "C:ammo", "A:any"}));

    // The class that counts is the run-time one, even when raised through a base reference.
    log.clear();
    const PlayerTakeDamageEvent hit(7);
    const GameEvent& asBase = hit;
    bus.Raise(asBase);
    EXPECT_EQ(log, (Log{"B:hp7"}));
}

// A handler may be a method of a base of the target's class: it runs on the target even through a
// base that is not the first one, and a virtual one runs as the target's class overrides it.
class Watcher {
public:
    virtual ~Watcher() = default;
    virtual void Seen(const EnemyDieEvent&) { log->push_back(name + ":seen in base"); }
    void Noted(const EnemyDieEvent&) { log->push_back(name + ":noted"); }
    std::vector<std::string>* log = nullptr;
    std::string name;
};
class Bystander {
public:
    virtual ~Bystander() = default;
    int steps = 0;
};
class Guard : public Bystander, public Watcher {
public:
    void Seen(const EnemyDieEvent&) override { log->push_back(name + ":seen"); }
};

TEST_F(EventManagerTest, AMethodOfABaseRunsOnTheTargetAsItsClassHasIt) {
    Guard guard;
    guard.log = &log;
    guard.name = "G";
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Watcher::Noted>(&guard));
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Watcher::Seen>(&guard));
    bus.AddListener(EventDelegate<EnemyDieEvent>::Of<&Watcher::Noted>(&guard)); // the same handler
    EXPECT_EQ(bus.DelegateLookupCount(), 2);
    EXPECT_EQ(RaiseDie(), (Log{"G:noted", "G:seen"}));
    bus.RemoveListener(EventDelegate<EnemyDieEvent>::Of<&Watcher::Noted>(&guard));
    EXPECT_EQ(RaiseDie(), (Log{"G:seen"}));
}

TEST_F(EventManagerTest, AHandlerThatRemovesItselfIsCalledThisRaiseAndNotTheNext) {
    a.onDie = [&] { bus.RemoveListener(a.Die()); };
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "B:die@battle"}));
    EXPECT_EQ(RaiseDie(), (Log{"B:die@battle"}));
    EXPECT_EQ(bus.DelegateLookupCount(), 1);
}

TEST_F(EventManagerTest, ChangesMadeDuringARaiseCountFromTheNextRaise) {
    // A removes B (registered after it) and adds C: this raise still reaches B and not C.
    a.onDie = [&] {
        bus.RemoveListener(b.Die());
        bus.AddListener(c.Die());
    };
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "B:die@battle"}));
    a.onDie = nullptr;
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "C:die@battle"}));
}

TEST_F(EventManagerTest, ALoneHandlerThatReplacesItselfMidRaiseIsTheOnlyOneCalledThatRaise) {
    // The list changes under the one call (its storage grows and moves): the raise still ends there.
    a.onDie = [&] {
        bus.RemoveListener(a.Die());
        bus.AddListener(b.Die());
        bus.AddListener(c.Die());
    };
    bus.AddListener(a.Die());
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle"}));
    EXPECT_EQ(RaiseDie(), (Log{"B:die@battle", "C:die@battle"}));
}

TEST_F(EventManagerTest, ANestedRaiseRunsToTheEndBeforeTheOuterRaiseGoesOn) {
    a.onDie = [&] { bus.Raise(PlayerTakeDamageEvent(50)); };
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&c));
    bus.AddListener(EventDelegate<PlayerTakeDamageEvent>::Of<&Listener::DamageCallback>(&b));
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "C:hp50", "B:hp50", "B:die@battle"}));
}

TEST_F(EventManagerTest, ANestedRaiseOfTheSameClassSeesTheListAsItIsThen) {
    // B removes itself and raises again: the inner raise no longer reaches B, the outer one already has.
    int depth = 0;
    b.onDie = [&] {
        if (depth++ > 0) return;
        bus.RemoveListener(b.Die());
        bus.Raise(EnemyDieEvent());
    };
    bus.AddListener(a.Die());
    bus.AddListener(b.Die());
    bus.AddListener(c.Die());
    EXPECT_EQ(RaiseDie(), (Log{"A:die@battle", "B:die@battle", "A:die", "C:die", "C:die@battle"}));
}

// A component that listens while it exists, writing to a log outside itself.
class DeathCounter : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void EnemyDieCallback(const EnemyDieEvent&) { log->push_back(gameObject()->name()); }
    EventDelegate<EnemyDieEvent> Die() { return EventDelegate<EnemyDieEvent>::Of<&DeathCounter::EnemyDieCallback>(this); }
};

class EventManagerSceneTest : public EngineTest {
protected:
    DeathCounter* MakeCounter(const std::string& name) {
        auto* counter = engine::GameObject::Create(name)->AddComponent<DeathCounter>();
        counter->log = &log;
        return counter;
    }
    EventManager bus;
    std::vector<std::string> log;
};

TEST_F(EventManagerSceneTest, AComponentDestroyedWhileRegisteredIsNoLongerCalled) {
    DeathCounter* kept = MakeCounter("kept");
    DeathCounter* gone = MakeCounter("gone");
    EventManager alone; // where it is the only handler, as when beside another
    bus.AddListener(gone->Die());
    bus.AddListener(kept->Die());
    alone.AddListener(gone->Die());
    engine::DestroyImmediate(gone->gameObject());
    bus.Raise(EnemyDieEvent());
    alone.Raise(EnemyDieEvent());
    driver.Step();  // and once its memory is freed
    bus.Raise(EnemyDieEvent());
    alone.Raise(EnemyDieEvent());
    EXPECT_EQ(log, (Log{"kept", "kept"}));
}

TEST_F(EventManagerSceneTest, ANewComponentAtADestroyedOnesAddressIsRegisteredAfresh) {
    DeathCounter* first = MakeCounter("first");
    const void* address = first;
    bus.AddListener(first->Die());
    engine::DestroyImmediate(first->gameObject());
    driver.Step();  // the end of the frame frees what was destroyed

    // The allocator usually hands the freed block to the next component of the same size.
    DeathCounter* reused = nullptr;
    for (int i = 0; i < 64 && !reused; ++i) {
        DeathCounter* candidate = MakeCounter("second");
        if (static_cast<const void*>(candidate) == address) reused = candidate;
    }
    if (!reused) GTEST_SKIP() << "the allocator did not reuse the address";

    bus.AddListener(reused->Die());
    EXPECT_EQ(bus.DelegateLookupCount(), 1);
    bus.Raise(EnemyDieEvent());
    EXPECT_EQ(log, (Log{"second"}));
}

} // namespace
