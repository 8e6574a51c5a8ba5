/*
 * Puts a controller written inside a test on a new object and lets the test watch it through
 * members that Spawn refills. Spawn parses with the system's own pose library and attaches the
 * recorder and then the animator; the recorder logs only messages that Listen was called for. A
 * test with two objects has to copy the first one's pointers before it spawns again.
 */
#pragma once
// An engine with the animation system, controllers parsed from inline JSON, and a receiver that
// records the animation events its object gets (name and frame).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

class EventRecorder : public engine::Component {
public:
    struct Call {
        std::string name;
        std::int64_t frame;
        engine::MessageArg arg;
    };
    void Listen(const std::string& name, std::function<void()> also = {}) {
        RegisterMessage(name, [this, name, also](const engine::MessageArg& arg) {
            // Recorded before `also` runs, so the call is on the list even if `also` disables or
            // destroys an object.
            calls.push_back({name, engine::Time::frameCount(), arg});
            if (also) also();
        });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name == name;
        return n;
    }
    std::vector<Call> calls;
};

class AnimatorTest : public EngineTest {
protected:
    // `engine` is both a member and a namespace here; before `::` only namespaces and types are
    // looked up, so the two do not clash.
    AnimatorTest() { system = engine.AddSystem<engine::AnimationSystem>(); }

    // The name "test" turns up in the animator's warnings, and tests match on it.
    std::shared_ptr<engine::AnimatorController> Parse(const std::string& text) {
        std::vector<std::string> errors;
        engine::AnimatorControllerLoader loader(system->poses());
        auto controller = loader.Parse(nlohmann::json::parse(text), "test", "test.json", errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return controller;
    }

    engine::Animator* Spawn(const std::string& controllerJson) {
        object = engine::GameObject::Create("Zombie");
        recorder = object->AddComponent<EventRecorder>();
        engine::Animator* animator = object->AddComponent<engine::Animator>();
        animator->SetController(Parse(controllerJson));
        return animator;
    }

    static bool InState(const engine::Animator* a, const char* state, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    engine::AnimationSystem* system = nullptr;
    engine::GameObject* object = nullptr;
    EventRecorder* recorder = nullptr;
};
