/*
 * Checks which hooks the engine calls on components, in what order and in which frame, as objects
 * are made, switched on and off, destroyed or replaced by a scene. Recorder writes its hooks into
 * the shared g_log, and table tests compare that log after a short script of calls and frames. A
 * second table changes a component from another one's Update in the middle of a pass, once for
 * each way the engine has of calling a hook. The remaining tests cover references, live counts,
 * exceptions, scenes, messages, searches and transforms. Frames last 1/60 s and physics steps 0.02
 * s, so the first FixedUpdate falls in the second frame.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/scene/Templates.h"
#include "support/CaseName.h"

using namespace engine;

namespace {
// Shared by the tests in this file, so one that compares it clears it first, often after its setup
// to leave those hooks out.
std::vector<std::string> g_log;

// Writes its tag and the hook's name for the eight hooks it overrides, so a missing, extra or
// misplaced call shows up as a different list.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;

protected:
    void Awake() override { g_log.push_back(tag_ + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ":OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ":Start"); }
    void Update() override { g_log.push_back(tag_ + ":Update"); }
    void LateUpdate() override { g_log.push_back(tag_ + ":LateUpdate"); }
    void FixedUpdate() override { g_log.push_back(tag_ + ":FixedUpdate"); }
    void OnDisable() override { g_log.push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ":OnDestroy"); }
};

// Counts siblings at Awake, to show a template's hierarchy is complete before activation.
class SiblingCounter : public Component {
public:
    // Stays at -1 if Awake has not run, which no real count can equal.
    int seenAtAwake = -1;

protected:
    // The count includes this component itself.
    void Awake() override { seenAtAwake = static_cast<int>(gameObject()->components().size()); }
};

using Steps = std::vector<std::string>;

// The script is a plain function pointer, so its lambdas capture nothing and reach the log as a
// global. A script may clear the log halfway, and the expected list then starts from there.
struct LifecycleCase {
    const char* name;
    void (*act)(HeadlessDriver&);
    Steps expected;
};
[[maybe_unused]] void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

// Clearing comes before the script, so the hooks of its setup belong to the expected list unless
// it clears again.
TEST_P(LifecycleOrder, ProducesTheDocumentedHooks) {
    g_log.clear();
    GetParam().act(driver);
    EXPECT_EQ(g_log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"added_to_active_object_then_one_frame",
                      [](HeadlessDriver& d) {
                          GameObject::Create("a")->AddComponent<Recorder>("a");
                          // No FixedUpdate is expected: one frame of about 0.0167 s is still short
                          // of a 0.02 s step.
                          d.Step(1);
                      },
                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
        LifecycleCase{"added_to_inactive_object_waits_for_activation",
                      [](HeadlessDriver& d) {
                          GameObject* o = GameObject::Create("a");
                          o->SetActive(false);
                          o->AddComponent<Recorder>("a");
                          // Splits the log: nothing may come before the mark, and what follows it
                          // was called by SetActive itself, as no frame is played.
                          g_log.push_back("--");
                          o->SetActive(true);
                      },
                      {"--", "a:Awake", "a:OnEnable"}},
        LifecycleCase{"disabled_component_awakes_but_is_not_enabled",
                      [](HeadlessDriver& d) {
                          GameObject* o = GameObject::Create("a");
                          o->SetActive(false);
                          // Disabled before it has awoken. Activation still calls Awake, but
                          // OnEnable, Start and the frame hooks stay away even after a full frame.
                          o->AddComponent<Recorder>("a")->SetEnabled(false);
                          o->SetActive(true);
                          d.Step(1);
                      },
                      {"a:Awake"}},
        LifecycleCase{"deactivating_a_parent_disables_children_first",
                      [](HeadlessDriver& d) {
                          GameObject* p = GameObject::Create("p");
                          p->AddComponent<Recorder>("p");
                          GameObject* c = GameObject::Create("c");
                          c->transform().SetParent(&p->transform());
                          c->AddComponent<Recorder>("c");
                          // Drops the Awake and OnEnable entries of the setup. No frame is played
                          // in this case, so no Start appears either.
                          g_log.clear();
                          // Going down, the child comes before its parent; coming back up, the
                          // parent comes first.
                          p->SetActive(false);
                          p->SetActive(true);
                      },
                      {"c:OnDisable", "p:OnDisable", "p:OnEnable", "c:OnEnable"}},
        LifecycleCase{"physics_steps_run_before_update_at_0_02_seconds",
                      [](HeadlessDriver& d) {
                          GameObject::Create("a")->AddComponent<Recorder>("a");
                          // Awake and OnEnable were written during AddComponent and are dropped
                          // here, which leaves the frame hooks.
                          g_log.clear();
                          d.Step(2); // 2/60 s: one 0.02 s step, in the second frame
                      },
                      {"a:Start", "a:Update", "a:LateUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
        LifecycleCase{"destroy_is_deferred_to_the_end_of_the_frame",
                      [](HeadlessDriver& d) {
                          GameObject* p = GameObject::Create("p");
                          p->AddComponent<Recorder>("p");
                          GameObject* c = GameObject::Create("c");
                          c->transform().SetParent(&p->transform());
                          c->AddComponent<Recorder>("c");
                          // Gets both starts out of the way and puts about 0.0167 s on the physics
                          // clock, which is why the next frame carries a FixedUpdate.
                          d.Step(1);
                          g_log.clear();
                          Destroy(p);
                          // Destroy has merely marked the object, so it still counts as alive and
                          // gets the whole next frame. At the end of it both components are
                          // disabled before either is destroyed, child first each time.
                          g_log.push_back(p->IsAlive() ? "alive" : "gone");
                          d.Step(1);
                      },
                      {"alive", "p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "c:OnDisable", "p:OnDisable",
                       "c:OnDestroy", "p:OnDestroy"}},
        // Its start was still pending when its memory went at the frame's end.
        LifecycleCase{"destroyed_before_its_first_frame_never_starts",
                      [](HeadlessDriver& d) {
                          GameObject* o = GameObject::Create("a");
                          o->AddComponent<Recorder>("a");
                          // Writes OnDisable now, so the destruction at the frame's end adds
                          // OnDestroy and no second OnDisable.
                          o->SetActive(false);
                          Destroy(o);
                          // Gives the first frame another start to make while the destroyed
                          // component's start is pending. It also shows when the memory goes:
                          // a:OnDestroy follows b's first LateUpdate.
                          GameObject::Create("b")->AddComponent<Recorder>("b");
                          d.Step(2);
                      },
                      {"a:Awake", "a:OnEnable", "a:OnDisable", "b:Awake", "b:OnEnable", "b:Start", "b:Update",
                       "b:LateUpdate", "a:OnDestroy", "b:FixedUpdate", "b:Update", "b:LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pass of Update meets a component that an earlier one changed in the same pass: one whose class
// is called from its own loop, and one reached through its vtable.
class UpdateCounter : public Component {
    // Lets the engine name the protected Update and call it from a loop for this class. Without it
    // the class would be reached like ClosedUpdateCounter.
    friend HookAccess;

public:
    explicit UpdateCounter(int* updates) : updates_(updates) {}

protected:
    void Update() override { ++*updates_; }

private:
    int* updates_; // outlives the component: an immediate destruction must not take the count along
};

// Counts like UpdateCounter but keeps its hook closed to the engine, so its calls go through the
// vtable.
class ClosedUpdateCounter : public Component {
public:
    explicit ClosedUpdateCounter(int* updates) : updates_(updates) {}

protected:
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

class ActsInUpdate : public Component {
public:
    void (*action)(Component* target) = nullptr; // run once, in the next Update
    Component* target = nullptr;

protected:
    void Update() override {
        // The action is cleared before it is called, so it runs in one pass and later Updates do
        // nothing.
        if (action) std::exchange(action, nullptr)(target);
    }
};

// Describes one change made during a pass. The two counts are the target's Updates in the frame of
// the change and in the frame after it, not a running total.
struct WalkCase {
    const char* name;
    bool targetFirst;    // the target's Update comes before the actor's in the pass
    bool targetDisabled; // disabled (after it started) before the pass
    void (*action)(Component* target);
    int updatesThisFrame, updatesNextFrame;
};
[[maybe_unused]] void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class UpdatePassChanges : public EngineTest, public ::testing::WithParamInterface<WalkCase> {};

// Plays one case with either counter class: a frame to start both objects, a frame in which the
// actor changes the target, and a frame to see what remains.
template <class Counter>
void RunWalkCase(const WalkCase& wc, HeadlessDriver& driver) {
    int updates = 0;
    auto makeTarget = [&] { return GameObject::Create("target")->AddComponent<Counter>(&updates); };
    // The two objects are of different classes, and the class that goes live first is called first
    // in the pass. Making the target before or after the actor therefore sets their order.
    Counter* target = wc.targetFirst ? makeTarget() : nullptr;
    auto* actor = GameObject::Create("actor")->AddComponent<ActsInUpdate>();
    if (!target) target = makeTarget();
    // References rather than pointers, because the action may destroy the target. A reference to a
    // destroyed object turns empty, and the cleanup below skips it.
    Ref<GameObject> objects[] = {actor->gameObject(), target->gameObject()};
    driver.Step(1); // both started
    // Done after the first frame, so the component has already started and enabling it later is a
    // return, not a first start.
    if (wc.targetDisabled) target->SetEnabled(false);
    // The starting frame counted one Update, which must not be mixed with those of the case.
    updates = 0;
    actor->target = target;
    actor->action = wc.action;
    driver.Step(1);
    EXPECT_EQ(updates, wc.updatesThisFrame) << "this frame";
    driver.Step(1);
    // The count keeps running over both frames, so the first frame's share is taken off: a target
    // called once and then disabled stands at 1, and 1 - 1 gives 0.
    EXPECT_EQ(updates - wc.updatesThisFrame, wc.updatesNextFrame) << "next frame";
    // The count goes with this call: so do the objects that might still count.
    for (Ref<GameObject>& made : objects)
        if (made) DestroyImmediate(made.get());
    // The test goes through this function twice, with the same actor class. If that class kept its
    // place from the first run, the actor would come before a target made first.
    driver.Step(1); // and their classes' places in the pass
}

TEST_P(UpdatePassChanges, ReachTheComponentAtTheDocumentedPoint) {
    {
        SCOPED_TRACE("a class called from its own loop");
        RunWalkCase<UpdateCounter>(GetParam(), driver);
    }
    {
        SCOPED_TRACE("a class reached through its vtable");
        RunWalkCase<ClosedUpdateCounter>(GetParam(), driver);
    }
}

// After the name, the columns say whether the target comes before the actor and whether it begins
// disabled; after the action come the two counts. The deferred Destroy gives 1 and 0: the target
// is still alive when its turn comes, later in the same pass, and is gone by the next.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdatePassChanges,
    ::testing::Values(
        WalkCase{"disabled_later_in_the_pass_is_skipped", false, false, [](Component* t) { t->SetEnabled(false); }, 0, 0},
        WalkCase{"disabled_after_its_call_keeps_that_call", true, false, [](Component* t) { t->SetEnabled(false); }, 1, 0},
        WalkCase{"object_deactivated_is_skipped", false, false, [](Component* t) { t->gameObject()->SetActive(false); }, 0, 0},
        WalkCase{"destroyed_at_once_is_skipped", false, false, [](Component* t) { DestroyImmediate(t->gameObject()); }, 0, 0},
        WalkCase{"destroyed_deferred_still_runs_this_frame", false, false, [](Component* t) { Destroy(t->gameObject()); }, 1, 0},
        WalkCase{"disabled_and_enabled_again_joins_next_frame", false, false,
                 [](Component* t) {
                     // Off and on again does not give the target its turn back. It comes after the
                     // actor and is enabled by then, yet it joins in the next frame.
                     t->SetEnabled(false);
                     t->SetEnabled(true);
                 },
                 0, 1},
        WalkCase{"enabled_joins_next_frame", false, true, [](Component* t) { t->SetEnabled(true); }, 0, 1},
        WalkCase{"enabled_then_disabled_never_joins", true, true,
                 [](Component* t) {
                     // The second call has to cancel the pending join from the first, or the
                     // target would be called in the next frame.
                     t->SetEnabled(true);
                     t->SetEnabled(false);
                 },
                 0, 0}),
    testsupport::CaseName());

class SceneObjectTest : public EngineTest {};

TEST_F(SceneObjectTest, TemplateInstanceAwakesOnlyOnceItsHierarchyIsComplete) {
    Templates::Register("Pair", [] {
        GameObject* root = GameObject::Create("Pair");
        // Added first, so an Awake called as soon as it was added would count 1 instead of 2.
        root->AddComponent<SiblingCounter>();
        root->AddComponent<Recorder>("second");
        return root;
    });
    GameObject* made = Templates::Instantiate("Pair");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<SiblingCounter>()->seenAtAwake, 2);
    EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(SceneObjectTest, ReferencesTurnStaleOnDestructionNeverDangle) {
    GameObject* o = GameObject::Create("a");
    Recorder* r = o->AddComponent<Recorder>("a");
    Ref<GameObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Destroy(o);
    EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
    // The flush at the end of this frame frees the object. From here on the raw pointers o and r
    // must not be used, and only the references may be asked.
    driver.Step(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);

    GameObject* now = GameObject::Create("b");
    Ref<GameObject> nowRef(now);
    // Needs no frame: the reference is empty as soon as the call returns.
    DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

TEST_F(SceneObjectTest, LiveCountsFollowMakingAndTheFreeingAtTheEndOfTheFrame) {
    // Taken as a baseline, so the expectations hold whatever else is alive when the test begins.
    const int objects = GameObject::LiveCount(), components = Component::LiveCount();
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    Recorder* lone = child->AddComponent<Recorder>("c");
    EXPECT_EQ(GameObject::LiveCount(), objects + 2);
    // Two components for two recorders: the transform that comes with an object is not counted
    // here.
    EXPECT_EQ(Component::LiveCount(), components + 2);

    // The child object stays when its component goes, so the object count must not move until the
    // parent is destroyed.
    Destroy(lone);
    driver.Step(1);
    EXPECT_EQ(Component::LiveCount(), components + 1) << "a component destroyed alone is freed alone";
    Destroy(parent);
    EXPECT_EQ(GameObject::LiveCount(), objects + 2) << "counted until the end-of-frame flush frees it";
    driver.Step(1);
    EXPECT_EQ(GameObject::LiveCount(), objects) << "the child goes with its parent";
    EXPECT_EQ(Component::LiveCount(), components);
}

// The lists of live components and objects close their gaps at the end of a frame, renumbering
// only what stands behind the first gap: what leaves afterwards must still leave its own place.
class PauseCounter : public Component {
public:
    int pauses = 0;

protected:
    // Counts a call whatever its argument, so a resume would be counted like a pause.
    void OnApplicationPause(bool) override { ++pauses; }
};

TEST_F(SceneObjectTest, WhatLeavesAfterTheListsClosedAGapLeavesItsOwnPlace) {
    const int objects = GameObject::LiveCount();
    std::vector<GameObject*> o;
    std::vector<PauseCounter*> c;
    for (int i = 0; i < 5; ++i) {
        o.push_back(GameObject::Create("o" + std::to_string(i)));
        c.push_back(o.back()->AddComponent<PauseCounter>());
    }
    c[1]->SetEnabled(false);
    // At the end of this frame the list closes the gap left by c[1], and the components behind it
    // move up by one.
    driver.Step(1);
    // c[2] now stands where c[1] was. If it left by its old number it would take out c[3] instead,
    // and the pauses would read 1, 0, 1, 0, 1.
    c[2]->SetEnabled(false);
    // Queued rather than delivered at once, so the components hear of it in the next step.
    engine.QueueApplicationPause(true);
    driver.Step(1);
    EXPECT_EQ((std::vector<int>{c[0]->pauses, c[1]->pauses, c[2]->pauses, c[3]->pauses, c[4]->pauses}),
              (std::vector<int>{1, 0, 0, 1, 1}));

    Destroy(o[3]);
    driver.Step(1);
    // The same trap for objects: o[4] moved up when o[3] was freed, and has to be removed from its
    // new place.
    Destroy(o[4]);
    driver.Step(1);
    EXPECT_EQ(GameObject::LiveCount(), objects + 3) << "both destroyed objects are freed";
    EXPECT_EQ(GameObject::Find("o4"), nullptr);
    for (const char* kept : {"o0", "o1", "o2"}) EXPECT_NE(GameObject::Find(kept), nullptr) << kept;
}

TEST_F(SceneObjectTest, ComponentsStartedDuringUpdateRunFromTheNextFrame) {
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // Spawns in the first Update alone. The new recorder awakes within that call, in the
            // middle of the pass, and its remaining hooks wait for the next frame.
            if (spawned++ == 0) GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    g_log.clear();
    driver.Step(1);
    EXPECT_EQ(g_log, (Steps{"late:Awake", "late:OnEnable"})) << "no LateUpdate before Start";
    driver.Step(1);
    EXPECT_EQ(g_log, (Steps{"late:Awake", "late:OnEnable", "late:Start", "late:FixedUpdate", "late:Update",
                            "late:LateUpdate"}))
        << "the second frame carries the first 0.02 s physics step";
}

// Comes first among the bases and takes up room of its own, so the Component part of a class
// derived from both does not begin at the object's own address.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Its hooks are public, so the engine calls them from its own loop.
struct OpenBoth : Tagged, Component {
    int updates = 0, lateUpdates = 0, tagSeen = 0;
    void Update() override {
        ++updates;
        // Reads a field of the other base. A hook called with an unadjusted pointer would read
        // from the wrong place and not find 7.
        tagSeen = tag;
    }
    void LateUpdate() override { ++lateUpdates; }
};
// The same layout with protected hooks that are not opened to the engine, so the call goes through
// the vtable.
class ClosedBoth : public Tagged, public Component {
public:
    int updates = 0, lateUpdates = 0, tagSeen = 0;

protected:
    void Update() override {
        ++updates;
        tagSeen = tag;
    }
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(SceneObjectTest, HooksReachAComponentWhoseComponentPartIsNotItsFirstBase) {
    // Both ways of calling a hook start from the component part; here the call must adjust the pointer.
    auto* open = GameObject::Create("open")->AddComponent<OpenBoth>();
    auto* closed = GameObject::Create("closed")->AddComponent<ClosedBoth>();
    driver.Step(3);
    EXPECT_EQ(open->updates, 3);
    EXPECT_EQ(open->lateUpdates, 3);
    EXPECT_EQ(open->tagSeen, 7);
    EXPECT_EQ(closed->updates, 3);
    EXPECT_EQ(closed->lateUpdates, 3);
    EXPECT_EQ(closed->tagSeen, 7);
}

TEST_F(SceneObjectTest, AHookThatThrowsEndsTheFrameAndTheNextFrameRunsAsUsual) {
    struct Throws : Component {
        bool armed = true;
        int updates = 0;
        void Update() override {
            ++updates;
            // Disarmed before the throw, so the next frame's Update returns normally.
            if (std::exchange(armed, false)) {
                // Made just before the throw, so this component joins a pass that is never
                // finished.
                GameObject::Create("late")->AddComponent<Recorder>("late");
                throw std::runtime_error("bad frame");
            }
        }
    };
    auto* thrower = GameObject::Create("thrower")->AddComponent<Throws>();
    int counted = 0;
    // Goes live after the thrower, so its turn comes later in the pass and is lost when the
    // exception leaves Step.
    GameObject::Create("counter")->AddComponent<UpdateCounter>(&counted);
    g_log.clear();
    EXPECT_THROW(driver.Step(1), std::runtime_error);
    EXPECT_EQ(counted, 0) << "the frame ended at the throw";
    driver.Step(1);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(counted, 1);
    // One frame of about 0.0167 s is too short for a physics step, so the FixedUpdate shows that
    // the broken frame's time was counted as well.
    EXPECT_EQ(g_log, (Steps{"late:Awake", "late:OnEnable", "late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}))
        << "a component that joined during the broken pass is called from the next";
}

TEST_F(SceneObjectTest, ScenesReplaceTheirObjectsAtTheNextFrameAndKeepPersistentOnes) {
    engine.world().RegisterScene(0, [] { GameObject::Create("zero"); });
    engine.world().RegisterScene(1, [] { GameObject::Create("one"); });
    // Scene 0 is built within this call: its object is found below before any frame has been
    // played.
    engine.world().LoadScene(0);
    GameObject* kept = GameObject::Create("kept");
    // Without this mark the object would go together with scene 0 when scene 1 replaces it.
    DontDestroyOnLoad(kept);
    engine.world().LoadSceneAsync(1);
    EXPECT_NE(GameObject::Find("zero"), nullptr) << "loading waits for the next frame";
    driver.Step(1);
    EXPECT_EQ(GameObject::Find("zero"), nullptr);
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(engine.world().activeScene(), 1);
}

TEST_F(SceneObjectTest, MessagesReachNamedHandlersOnTheObjectAndItsChildren) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform());
    int hits = 0;
    p->AddComponent<Recorder>("p")->RegisterMessage("Hit", [&](const MessageArg& a) { hits += std::get<int>(a); });
    // The child's handler counts tenfold, so the sum shows who was reached: 1 from the first
    // message, then 2 from the parent and 20 from the child. Both handlers hold the counter by
    // reference.
    c->AddComponent<Recorder>("c")->RegisterMessage("Hit", [&](const MessageArg& a) { hits += 10 * std::get<int>(a); });
    // The returned number is that of the handlers reached. SendMessage stays on the object itself,
    // and a name that nobody registered gives 0.
    EXPECT_EQ(p->SendMessage("Hit", 1), 1);
    EXPECT_EQ(p->BroadcastMessage("Hit", 2), 2);
    EXPECT_EQ(hits, 1 + 2 + 20);
    EXPECT_EQ(p->SendMessage("Nobody"), 0);
}

TEST_F(SceneObjectTest, FindsComponentsByTypeAndActiveObjectsByName) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    // The object still exists but is inactive. The search by type finds it only when asked to
    // include inactive ones, and the search by name does not find it.
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(SceneObjectTest, WorldTransformsFollowTheParent) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform());
    c->transform().SetLocalPosition({0, 0, 2});
    p->transform().SetPosition({1, 0, 0});
    // A quarter turn about y carries the child's offset from (0, 0, 2) to (2, 0, 0). With the
    // parent at (1, 0, 0), the child ends up at x = 3 and z = 0.
    p->transform().SetEulerAngles({0, 90, 0});
    glm::vec3 world = c->transform().position();
    EXPECT_NEAR(world.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    // With true as the second argument the child's own pose is rewritten to match its place in the
    // world, so x stays 3 with no parent to add to it.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 3.0f, 1e-4f) << "world pose kept when unparented";
}
} // namespace
