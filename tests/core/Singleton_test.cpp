/*
 * Checks which component stays the instance when a second copy of a Singleton type appears, either
 * from a scene loaded again or within one scene. The first to resolve is kept and the newcomer's
 * object is destroyed, which takes effect only as frames are stepped.
 */
#include "core/Singleton.h"

#include "engine/EngineFixture.h"

using namespace engine;
using Corvane::Core::Runtime::Singleton::Singleton;
using Corvane::Core::Runtime::Singleton::SingletonAttribute;

namespace {

class Keeper : public Singleton<Keeper> {
public:
    static SingletonAttribute GetSingletonAttribute() { return {"Keeper", true}; }
    int inits = 0;
    void Init() override { ++inits; }
};

// Declares no attribute of its own, unlike Keeper, so it takes what the base class supplies.
class Plain : public Singleton<Plain> {
public:
    void Init() override {}
};

GameObject* MakeKeeper() {
    GameObject* o = GameObject::Create("Keeper");
    o->AddComponent<Keeper>();
    return o;
}

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, ANewcomerCopyDestroysItselfAndTheKeptOneIsNotInitAgain) {
    engine.world().RegisterScene(1, [] { MakeKeeper(); });
    engine.world().LoadScene(1);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->gameObject()->sceneIndex(), GameObject::kPersistentScene);

    engine.world().LoadSceneAsync(1); // the scene brings its own copy again
    // The load and the removal of the new copy both need frames to finish, so the count below is
    // right only after stepping.
    driver.Step(2);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonTest, ASecondCopyInTheSameSceneIsDestroyedAtTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Both objects are switched off before the component is added, so the order of the SetActive
    // calls decides which copy resolves first.
    a->SetActive(false);
    b->SetActive(false);
    a->AddComponent<Plain>();
    b->AddComponent<Plain>();
    // The reference reads as false once its object is destroyed, whereas the raw pointer b would
    // dangle.
    Ref<GameObject> bRef(b);
    a->SetActive(true); // a resolves alone
    EXPECT_EQ(Plain::Instance(), a->GetComponent<Plain>());
    b->SetActive(true); // b is a duplicate: it marks itself, the instance stays a
    driver.Step(1);
    EXPECT_EQ(Plain::Instance(), a->GetComponent<Plain>());
    EXPECT_FALSE(bRef) << "duplicate object destroyed at the end of the frame";
}

} // namespace
