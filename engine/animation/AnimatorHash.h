#pragma once
// The one name-hash of the animation system. Parameters and states are addressed by the 32-bit
// FNV-1a hash of their name, so game code can compute ids once (even at compile time) and the
// controllers loaded from content resolve to the same numbers.
#include <cstdint>
#include <string_view>

namespace engine {

class AnimatorHash {
public:
    // FNV-1a over the bytes of the name, read as a signed 32-bit id. Case-sensitive.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = kOffsetBasis;
        for (char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= kPrime;
        }
        return static_cast<int>(hash);
    }

private:
    static constexpr std::uint32_t kOffsetBasis = 2166136261u;
    static constexpr std::uint32_t kPrime = 16777619u;
};

} // namespace engine
