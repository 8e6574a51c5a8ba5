#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Tagged : public Component {
public:
    explicit Tagged(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

// Opens its hooks to the engine: its components are called from one loop.
class Open : public Tagged {
    friend HookAccess;

public:
    using Tagged::Tagged;

protected:
    void Update() override { g_calls.push_back(tag); }
};

// Keeps them closed: reached one component at a time through the vtable.
class Closed : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void Update() override { g_calls.push_back(tag); }
};

// Inherits Open's override, so it shares Open's loop.
class Inherits : public Open {
public:
    using Open::Open;
};

// Overrides again and opens it: a loop of its own.
class Reopens : public Open {
    friend HookAccess;

public:
    using Open::Open;

protected:
    void Update() override { g_calls.push_back(tag + "'"); }
};

// Overrides again without opening it: the engine must not take Open's loop for it.
class OverridesClosed : public Open {
public:
    using Open::Open;

protected:
    void Update() override { g_calls.push_back(tag + "!"); }
};

template <class T>
T* Make(const std::string& tag) {
    return GameObject::Create(tag)->AddComponent<T>(tag);
}

class UpdateByClass : public EngineTest {};

TEST_F(UpdateByClass, APassCallsClassByClassEachClassInGoingLiveOrder) {
    Make<Open>("a1");
    Make<Closed>("c1");
    Make<Inherits>("i1");
    Make<Reopens>("r1");
    Make<Open>("a2");
    Make<Closed>("c2");
    g_calls.clear();
    driver.Step(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "i1", "a2", "c1", "c2", "r1'"}));
}

TEST_F(UpdateByClass, AClassWhoseComponentsAllLeftComesBackAfterTheOthers) {
    Open* a = Make<Open>("a");
    Make<Closed>("c");
    Make<Open>("b")->SetEnabled(false);
    driver.Step(1);
    a->gameObject()->SetActive(false);
    driver.Step(1);
    a->gameObject()->SetActive(true);
    GameObject::Find("b")->GetComponent<Open>()->SetEnabled(true);
    g_calls.clear();
    driver.Step(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(UpdateByClass, AnOverrideTheEngineCannotNameIsStillTheOneCalled) {
    Make<OverridesClosed>("x");
    Make<Inherits>("i");
    g_calls.clear();
    driver.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x!", "i", "x!", "i"}));
}

// Adds many components of its own class from its first Update, enough to move any array they join.
class Spawner : public Component {
    friend HookAccess;

public:
    explicit Spawner(int* calls) : calls_(calls) {}

protected:
    void Update() override {
        ++*calls_;
        if (!spawned_) {
            spawned_ = true;
            for (int i = 0; i < 200; ++i) GameObject::Create("spawned")->AddComponent<Spawner>(calls_)->spawned_ = true;
        }
    }

private:
    int* calls_;
    bool spawned_ = false;
};

TEST_F(UpdateByClass, ComponentsOfTheClassBeingCalledThatJoinDuringItsLoopWaitForTheNextPass) {
    int calls = 0;
    GameObject::Create("spawner")->AddComponent<Spawner>(&calls);
    driver.Step(1);
    EXPECT_EQ(calls, 1);
    driver.Step(1);
    EXPECT_EQ(calls, 1 + 201);
}

// Asks ahead through a chain of links before its Update, as a zombie does through its behaviour.
class Chained : public Component {
    friend HookAccess;

public:
    explicit Chained(int id) : id(id) {}
    int id;
    static inline std::vector<std::pair<int, int>> log; // (component, stage); stage -1 is its Update

protected:
    void Update() override { log.emplace_back(id, -1); }
    void UpdateAhead(int stage) const { log.emplace_back(id, stage); }
};

TEST_F(UpdateByClass, AChainedClassIsAskedAheadLinkByLinkBeforeEachUpdate) {
    constexpr int kCount = 12;
    for (int i = 0; i < kCount; ++i) GameObject::Create("chained")->AddComponent<Chained>(i);
    Chained::log.clear();
    driver.Step(1);
    std::vector<int> updates;
    std::vector<std::vector<int>> stages(kCount);
    for (auto [id, stage] : Chained::log) {
        if (stage < 0) {
            updates.push_back(id);
        } else {
            // Each stage reads what the ones before it asked for: the component is not updated yet.
            EXPECT_TRUE(std::find(updates.begin(), updates.end(), id) == updates.end()) << id << " at stage " << stage;
            stages[id].push_back(stage);
        }
    }
    std::vector<int> inOrder(kCount);
    for (int i = 0; i < kCount; ++i) inOrder[i] = i;
    EXPECT_EQ(updates, inOrder);
    // Stage k reaches a component 7 - k slots before its Update, in order, the last two slots ahead:
    // the first ones get only the late stages, and one as far in as the deepest lead gets them all.
    const std::vector<std::vector<int>> expected = {{}, {}, {5}, {4, 5}, {3, 4, 5}, {2, 3, 4, 5}, {1, 2, 3, 4, 5}};
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(stages[i], i < 7 ? expected[i] : (std::vector<int>{0, 1, 2, 3, 4, 5})) << "component " << i;
}

} // namespace
