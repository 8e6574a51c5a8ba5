#pragma once
// A bus handler for events of class T: one method of one object. Two delegates made from the
// same method of the same object are equal and hash alike, so the delegate a component makes
// when it is disabled removes the one it made when it was enabled.
//
//     EventDelegate<EnemyDieEvent>(this, &Police::EnemyDieCallback)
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

template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");

public:
    template <class C>
    EventDelegate(C* target, void (C::*method)(const T&))
        : key_{typeid(T), typeid(C), target, MethodBytes(method)}, life_(LifeOf(target)),
          target_(const_cast<void*>(static_cast<const void*>(target))), invoke_(&Invoke<C>) {}

    void operator()(const T& e) const {
        if (!life_ || life_->alive) invoke_(target_, key_.method.data(), e);
    }

    // The call without the delegate around it, for the bus to keep flat: the function calls
    // `method` (the key's bytes) on `target` with the event cast to T. It does not check the life.
    using ErasedInvoke = void (*)(void* target, const unsigned char* method, const GameEvent& e);
    ErasedInvoke erasedInvoke() const { return invoke_; }
    void* target() const { return target_; }
    const HandlerKey& Key() const { return key_; }
    // The target's life when it is a scene object or component, else null.
    const std::shared_ptr<engine::LifeToken>& Life() const { return life_; }
    bool operator==(const EventDelegate& other) const { return key_ == other.key_; }

private:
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

    template <class C>
    static void Invoke(void* target, const unsigned char* bytes, const GameEvent& e) {
        void (C::*method)(const T&);
        std::memcpy(&method, bytes, sizeof method);
        (static_cast<C*>(target)->*method)(static_cast<const T&>(e));
    }

    HandlerKey key_;
    std::shared_ptr<engine::LifeToken> life_;
    void* target_;
    ErasedInvoke invoke_;
};

} // namespace Corvane::Core::Runtime::EventManager
