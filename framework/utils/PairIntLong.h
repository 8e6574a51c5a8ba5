#pragma once
#include <cstdint>

namespace Corvane::Core::Runtime::Utils {

// A mutable int key with a 64-bit value.
struct PairIntLong {
    int Key = 0;
    std::int64_t Value = 0;
    bool operator==(const PairIntLong&) const = default;
};

} // namespace Corvane::Core::Runtime::Utils
