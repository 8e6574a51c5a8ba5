#pragma once
// A bus handler for events of class T: one method of one object, named at compile time. Two
// delegates made from the same method of the same object are equal and hash alike, so the delegate
// a component makes when it is disabled removes the one it made when it was enabled.
//
//     EventDelegate<EnemyDieEvent>::Of<&Police::EnemyDieCallback>(this)
//
// The method is a template argument so that each (class, method) gets its own call, which calls the
// method directly: a raise then pays one indirect call per handler, as a std::function does, where
// a member pointer held at run time would cost a second one.
//
// When the target is a scene object or component, the delegate follows its life: once the target
// is destroyed it is no longer called (a component destroyed while still registered would
// otherwise be called through a dangling pointer).
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <memory>
#include <type_traits>

#include "core/GameEvent.h"
#include "engine/scene/Object.h"

namespace Corvane::Core::Runtime::EventManager {

// What makes two handlers the same: the event class, the target object, its class and the
// bytes of the member-function pointer (member pointers of different classes do not compare).
struct HandlerKey {
    std::type_index eventType;
    std::type_index targetType;
    const void* target;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const HandlerKey&) const = default;
};

struct HandlerKeyHash {
    std::size_t operator()(const HandlerKey& key) const {
        std::size_t h = std::hash<std::type_index>{}(key.eventType);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::type_index>{}(key.targetType));
        mix(std::hash<const void*>{}(key.target));
        for (unsigned char byte : key.method) mix(byte);
        return h;
    }
};

// The parts of a handler method's type, `void (Class::*)(const Event&)`.
template <class M>
struct HandlerMethod {
    static constexpr bool kIsHandler = false;
};
template <class C, class E>
struct HandlerMethod<void (C::*)(const E&)> {
    static constexpr bool kIsHandler = true;
    using Class = C;
    using Event = E;
};

template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");

public:
    // The delegate of `Method`, a `void (B::*)(const T&)` with B the target's class or a base of it.
    template <auto Method, class C>
    static EventDelegate Of(C* target) {
        using M = HandlerMethod<decltype(Method)>;
        static_assert(M::kIsHandler, "a handler is a method `void (const T&)` of the target's class");
        static_assert(std::is_same_v<typename M::Event, T>, "the method takes another event class");
        static_assert(std::is_base_of_v<typename M::Class, C>, "the method is not one of the target's class");
        return EventDelegate(target, MethodBytes(Method), &Invoke<C, Method>);
    }
    // Handlers name their method at compile time: use Of<&C::Method>(target).
    template <class C, class M>
    EventDelegate(C* target, M method) = delete;

    void operator()(const T& e) const {
        if (!life_ || life_->alive) invoke_(target_, e);
    }

    // The call without the delegate around it, for the bus to keep flat: the function calls the
    // method on `target` with the event cast to T. It does not check the life.
    using ErasedInvoke = void (*)(void* target, const GameEvent& e);
    ErasedInvoke erasedInvoke() const { return invoke_; }
    void* target() const { return target_; }
    const HandlerKey& Key() const { return key_; }
    // The target's life when it is a scene object or component, else null.
    const std::shared_ptr<engine::LifeToken>& Life() const { return life_; }
    bool operator==(const EventDelegate& other) const { return key_ == other.key_; }

private:
    template <class C>
    EventDelegate(C* target, const std::array<unsigned char, 2 * sizeof(void*)>& method, ErasedInvoke invoke)
        : key_{typeid(T), typeid(C), target, method}, life_(LifeOf(target)),
          target_(const_cast<void*>(static_cast<const void*>(target))), invoke_(invoke) {}

    template <class M>
    static std::array<unsigned char, 2 * sizeof(void*)> MethodBytes(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer wider than expected");
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    template <class C>
    static std::shared_ptr<engine::LifeToken> LifeOf(C* target) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            return static_cast<const engine::Object*>(target)->lifeToken();
        } else {
            return nullptr;
        }
    }

    // One per (class, method): the method is a constant here, so the call to it is direct.
    template <class C, auto Method>
    static void Invoke(void* target, const GameEvent& e) {
        (static_cast<C*>(target)->*Method)(static_cast<const T&>(e));
    }

    HandlerKey key_;
    std::shared_ptr<engine::LifeToken> life_;
    void* target_;
    ErasedInvoke invoke_;
};

} // namespace Corvane::Core::Runtime::EventManager
