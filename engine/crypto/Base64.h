#pragma once
// Base64 of the standard alphabet with padding (RFC 4648, section 4), no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict: the length must be a multiple of 4, only the alphabet and trailing '=' padding;
    // anything else (a damaged text) gives nullopt.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
