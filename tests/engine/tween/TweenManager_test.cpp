/*
 * Runs tweens frame by frame through the engine and checks the values they write, the frame they
 * end on and the callbacks they fire. Tests start tweens through the static Tweens functions,
 * advance time with driver.Step, then read the tweened object or local variable. A step is one
 * frame of 1/60 s, so durations turn into frame counts: 0.5 s is 30 steps. Many checks stop one
 * frame before the end and then take one more step, which pins completion to an exact frame.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::TweenTarget;

namespace {

// A component with a plain field to tween, for the case where the target is a component and not a
// transform.
class Holder : public engine::Component {
public:
    float value = 0;
    int count = 0;
};

class TweenTest : public EngineTest {
protected:
    // Adds the manager before any test body runs, so tweens started there have a system to advance
    // them.
    TweenTest() { manager = engine.AddSystem<engine::TweenManager>(); }

    engine::GameObject* Make(const char* name = "Thing") { return engine::GameObject::Create(name); }
    static float X(engine::GameObject* o) { return o->transform().position().x; }

    engine::TweenManager* manager = nullptr;
};

} // namespace

TEST_F(TweenTest, ADelayedTweenWaitsReadsItsStartThenAndEndsExactlyOnItsLastFrame) {
    engine::GameObject* o = Make();
    int completed = 0;
    std::int64_t completedFrame = 0;
    // The callback captures locals by reference, so the tween has to end before the test returns;
    // the steps below run it to completion.
    Tweens::MoveX(o->transform(), 10.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
        completedFrame = engine::Time::frameCount();
    });
    driver.Step(10);
    EXPECT_EQ(X(o), 0.0f);
    o->transform().SetPosition({4, 0, 0}); // moved during the delay: the tween starts from here
    driver.Step(5);                        // 0.25 s: the delay is over, the start is read
    driver.Step(15);                       // half way
    // The start was read as 4 after the delay, so halfway is 4 + (10 - 4) * 0.5 = 7. A start read
    // at creation would give 5.
    EXPECT_NEAR(X(o), 7.0f, 0.05f);
    // Frame 44 of 45: 15 of delay plus 30 of movement. The value must still be short of the end
    // and the callback silent.
    driver.Step(14);
    EXPECT_LT(X(o), 10.0f);
    EXPECT_EQ(completed, 0);
    driver.Step(1);
    EXPECT_EQ(X(o), 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, 45);
    EXPECT_EQ(manager->activeCount(), 0);
}

TEST_F(TweenTest, EveryEaseLandsOnTheEndValueAndPassesThroughItsCurve) {
    // From -2 to 6 in 1 s, a quarter of the way in: -2 + 8 * curve(0.25).
    const std::pair<Ease, float> cases[] = {
        {Ease::Linear, 0.0f}, {Ease::InOutQuad, -1.0f}, {Ease::InOutSine, -0.8288f}, {Ease::OutBack, 4.5393f}, {Ease::OutQuad, 1.5f}};
    for (const auto& [ease, quarterValue] : cases) {
        float value = -2.0f;
        Tweens::Float([&] { return value; }, [&](const float& v) { value = v; }, 6.0f, 1.0f).SetEase(ease);
        // 15 steps are 0.25 s, a quarter of the tween. Out-back, for example, gives -2 + 8 *
        // 0.8174, about 4.539.
        driver.Step(15);
        EXPECT_NEAR(value, quarterValue, 1e-3) << static_cast<int>(ease);
        // Completes the full 60 frames, so the tween is over before the captured value goes out of
        // scope at the end of the loop body.
        driver.Step(45);
        EXPECT_EQ(value, 6.0f) << static_cast<int>(ease);
    }
}

TEST_F(TweenTest, IntegerAndVectorTweensInterpolateTheirOwnWay) {
    int money = 10;
    Tweens::Int([&] { return money; }, [&](const int& v) { money = v; }, 13, 0.5f).SetEase(Ease::Linear);
    engine::GameObject* o = Make();
    o->transform().SetLocalScale(glm::vec3(10.0f));
    // Shrinks from 10 to 1, so overshooting means dropping below 1: halfway the curve is 1.0877
    // and the scale 10 - 9 * 1.0877, about 0.21.
    Tweens::Scale(o->transform(), glm::vec3(1.0f), 0.6f).SetEase(Ease::OutBack);
    driver.Step(10); // a third of the money tween: 11
    EXPECT_EQ(money, 11);
    bool overshot = false;
    // Looks at each frame, because the overshoot is gone by the end. The 40 steps in all outlast
    // the 36 frames of the scale tween.
    for (int i = 0; i < 30; ++i) {
        driver.Step(1);
        overshot |= o->transform().localScale().x < 1.0f;
    }
    EXPECT_EQ(money, 13);
    EXPECT_TRUE(overshot) << "out-back passes the end before settling";
    EXPECT_EQ(o->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, AnEndedTweensChannelLetsGoOfItsCallbacksAndServesTheNextTweenFromItsOwnStart) {
    // Shared ownership makes the captures countable: the getter and the setter each hold a copy
    // until the tween lets go of them.
    auto money = std::make_shared<int>(10);
    Tweens::Int([money] { return *money; }, [money](const int& v) { *money = v; }, 13, 0.1f).SetEase(Ease::Linear);
    driver.Step(10);
    ASSERT_EQ(*money, 13);
    EXPECT_EQ(money.use_count(), 1) << "the ended tween still holds its getter and setter";
    // Killed halfway: the next count-up starts where its own getter stands, towards its own end.
    int other = 50;
    Tween first = Tweens::Int([&] { return other; }, [&](const int& v) { other = v; }, 60, 0.5f).SetEase(Ease::Linear);
    driver.Step(15);
    first.Kill();
    const int stopped = other;
    int coins = 0;
    Tweens::Int([&] { return coins; }, [&](const int& v) { coins = v; }, 3, 0.5f).SetEase(Ease::Linear);
    // 10 of 30 frames: 0 + 3 / 3 = 1. A start or end left over from the killed tween would give a
    // number in the fifties.
    driver.Step(10);
    EXPECT_EQ(coins, 1);
    driver.Step(30);
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(other, stopped) << "a killed tween wrote on";
}

TEST_F(TweenTest, KillEndsEveryTweenOfItsTargetWithOrWithoutCompleting) {
    engine::GameObject* a = Make("A");
    engine::GameObject* b = Make("B");
    int callbacks = 0;
    Tweens::MoveX(a->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
    Tweens::MoveY(a->transform(), 5.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
    Tweens::MoveX(b->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
    driver.Step(30);
    EXPECT_EQ(Tweens::TweensOf(&a->transform()), 2);

    // Kill returns how many tweens it ended. Without the completion flag the value stays at the
    // halfway 5 and no callback fires.
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_NEAR(X(a), 5.0f, 0.01f) << "killing leaves the value where it is";
    EXPECT_EQ(callbacks, 0);
    driver.Step(5);
    EXPECT_NEAR(X(a), 5.0f, 0.01f);
    EXPECT_GT(X(b), 5.0f) << "another target's tween runs on";

    // With the flag, the value jumps to its end and the callback runs inside the call, with no
    // further step. A second call finds nothing left and returns 0.
    EXPECT_EQ(Tweens::Kill(b->transform(), true), 1);
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Tweens::Kill(b->transform(), true), 0);
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayJumpsFromTheCurrentValueToItsEnd) {
    engine::GameObject* a = Make();
    int callbacks = 0;
    Tween t = Tweens::MoveZ(a->transform(), 8.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++callbacks; });
    // Three frames into a two-second delay, so the tween has not begun to move when it is
    // completed.
    driver.Step(3);
    t.Complete();
    EXPECT_EQ(a->transform().position().z, 8.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true); // an ended handle does nothing
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, ASequenceRunsJoinedTweensTogetherAndAppendedOnesAfter) {
    engine::GameObject* o = Make();
    float alpha = 1.0f;
    int done = 0;
    engine::TweenSequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(o->transform(), 4.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Float([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(o->transform(), 0.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { ++done; });
    // A joined tween shares the start of the one before it and adds no length here: max(0.5, 0.25)
    // + 0.5 = 1.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);

    driver.Step(15);
    EXPECT_NEAR(X(o), 2.0f, 0.01f);
    EXPECT_EQ(alpha, 0.0f) << "the joined tween ran alongside the first";
    driver.Step(15);
    EXPECT_NEAR(X(o), 4.0f, 1e-3);
    // Frame 45 is halfway through the way back from 4 to 0. Had the second move read its start
    // when it was created, at 0, X would be 0 here.
    driver.Step(15);
    EXPECT_NEAR(X(o), 2.0f, 0.01f) << "the appended tween starts from where the first ended";
    driver.Step(14);
    EXPECT_EQ(done, 0);
    driver.Step(1);
    EXPECT_EQ(X(o), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceWithCompletionFinishesEveryMember) {
    engine::GameObject* o = Make();
    std::vector<std::string> order;
    engine::TweenSequence s = Tweens::Sequence();
    // The members log their names as they finish, so the test can check the order as well as the
    // number of callbacks.
    s.SetDelay(1.0f)
        .Append(Tweens::MoveX(o->transform(), 4.0f, 0.5f).OnComplete([&] { order.push_back("first"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { order.push_back("callback"); })
        .Append(Tweens::MoveY(o->transform(), 3.0f, 0.5f).OnComplete([&] { order.push_back("second"); }))
        .OnComplete([&] { order.push_back("sequence"); });
    driver.Step(30); // still in the sequence's delay
    EXPECT_EQ(X(o), 0.0f);
    // Nothing has started yet, so completion must run through the members in sequence order,
    // including the plain callback, and fire the sequence's own callback last.
    s.Kill(true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "callback", "second", "sequence"}));
    EXPECT_EQ(o->transform().position(), glm::vec3(4, 3, 0));
    EXPECT_EQ(manager->activeCount(), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    engine::GameObject* o = Make();
    Holder* h = o->AddComponent<Holder>();
    int writes = 0, callbacks = 0;
    // The lambdas hold a raw pointer to the component. Naming it as the target ties the tween to
    // its lifetime, so neither lambda may run once the object is destroyed.
    Tweens::Float([h] { return h->value; },
                  [h, &writes](const float& v) {
                      h->value = v;
                      ++writes;
                  },
                  1.0f, 1.0f, TweenTarget::Of(h))
        .OnComplete([&] { ++callbacks; });
    Tweens::MoveX(o->transform(), 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
    driver.Step(5);
    const int before = writes;
    engine::DestroyImmediate(o);
    // Long enough for both one-second tweens to have finished had they survived; the unchanged
    // write count shows the setter was not called again.
    driver.Step(60);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(manager->activeCount(), 0);
    EXPECT_EQ(Tweens::Kill(h, true), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensSafely) {
    engine::GameObject* o = Make();
    float v = 0;
    int steps = 0;
    // Completion chains a new tween on the same target: it starts in the next frame.
    Tweens::MoveX(o->transform(), 1.0f, 0.1f).OnComplete([&] {
        // Started while the manager is still handling the completion of the first tween, so adding
        // to its tweens at that moment has to work.
        Tweens::MoveX(o->transform(), 2.0f, 0.1f).SetEase(Ease::Linear);
        EXPECT_EQ(X(o), 1.0f);
    });
    // An update handler that kills its own tween and every tween of another target.
    Tween self;
    self = Tweens::Float([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f).OnUpdate([&] {
        if (++steps == 3) self.Kill();
    });
    // 0.1 s is 6 frames, so the first move ends here and the chained one has not moved yet. The
    // next step takes it to about 1 + 1/6.
    driver.Step(6);
    EXPECT_EQ(X(o), 1.0f);
    driver.Step(1);
    EXPECT_GT(X(o), 1.0f);
    EXPECT_LT(X(o), 2.0f);
    driver.Step(6);
    EXPECT_EQ(X(o), 2.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, TweensRunInGameTimeUnlessTheyIgnoreTheTimeScale) {
    float v = 0, ui = 0;
    Tweens::Float([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f);
    Tweens::Float([&] { return ui; }, [&](const float& x) { ui = x; }, 1.0f, 0.5f).SetIgnoreTimeScale();
    driver.Step(10);
    const float before = v;
    engine::Time::SetTimeScale(0);
    // 10 + 20 frames finish the half-second tween that ignores the scale, while the other stands
    // still at its tenth frame.
    driver.Step(20);
    EXPECT_EQ(v, before);
    EXPECT_EQ(ui, 1.0f);
    driver.Step(40);
    EXPECT_EQ(v, before);
    engine::Time::SetTimeScale(1);
    // The paused tween keeps its progress: the 20 frames it still lacked bring it to exactly 1.
    driver.Step(20);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndReturnsExactlyToWhereItBegan) {
    engine::GameObject* o = Make();
    const glm::vec3 origin{3, 2, 1};
    o->transform().SetLocalPosition(origin);
    Tweens::ShakePosition(o->transform(), 0.5f, 0.4f, 10, 90, false, false);
    float largest = 0;
    int moved = 0;
    // 29 of the shake's 30 frames, leaving the last one to be checked on its own.
    for (int i = 0; i < 29; ++i) {
        driver.Step(1);
        const float d = glm::length(o->transform().localPosition() - origin);
        largest = std::max(largest, d);
        moved += d > 1e-4f;
    }
    EXPECT_GT(moved, 20);
    // Each axis may move by up to the strength, so the longest offset is the diagonal 0.4 *
    // sqrt(3), about 0.693, plus a little for rounding. The checks on either side rule out a shake
    // that barely moves.
    EXPECT_LE(largest, 0.4f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_GT(largest, 0.2f);
    driver.Step(1);
    // Exact equality: a small leftover offset would make an object drift further with every shake.
    EXPECT_EQ(o->transform().localPosition(), origin);

    Tweens::ShakePosition(o->transform(), 0.5f, 0.0f); // no strength: no movement
    driver.Step(10);
    EXPECT_EQ(o->transform().localPosition(), origin);
}

TEST_F(TweenTest, ADefaultHandleIsInactiveAndIgnoresEveryCall) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    // The setters must return something chainable even with no tween behind the handle, and the
    // callback must be dropped, since the completing kill below would otherwise trigger the
    // failure.
    none.SetDelay(1).SetEase(Ease::Linear).OnComplete([] { FAIL() << "never runs"; });
    none.Kill(true);
    EXPECT_EQ(none.duration(), 0.0f);
}
