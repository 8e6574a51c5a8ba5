#pragma once
// A bus handler for events of class T: one method of one object. Two delegates made from the
// same method of the same object are equal and hash alike, so the delegate a component makes
// when it is disabled removes the one it made when it was enabled.
//
//     EventDelegate<EnemyDieEvent>(this, &Police::EnemyDieCallback)
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <type_traits>

#include "core/GameEvent.h"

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
        : key_{typeid(T), typeid(C), target, MethodBytes(method)},
          call_([target, method](const T& e) { (target->*method)(e); }) {}

    void operator()(const T& e) const { call_(e); }
    const HandlerKey& Key() const { return key_; }
    bool operator==(const EventDelegate& other) const { return key_ == other.key_; }

private:
    template <class M>
    static std::array<unsigned char, 2 * sizeof(void*)> MethodBytes(M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer wider than expected");
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    HandlerKey key_;
    std::function<void(const T&)> call_;
};

} // namespace Corvane::Core::Runtime::EventManager
