#pragma once
#include <utility>

namespace Corvane::Core::Runtime::Utils {

// A mutable key and value.
template <class TKey, class TValue>
struct Pair {
    TKey Key{};
    TValue Value{};

    Pair() = default;
    Pair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    bool operator==(const Pair&) const = default;
};

} // namespace Corvane::Core::Runtime::Utils
