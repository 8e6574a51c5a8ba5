/*
 * Turns a stored value of any kind into a short phrase for log lines, picking the wording by its
 * kind.
 */
#include "engine/prefs/StoredValue.h"

#include <cstdio>

namespace engine {

std::string StoredValue::Describe() const {
    switch (kind) {
    case Kind::Integer: return "the integer " + std::to_string(integer);
    case Kind::Real: {
        char buffer[40];
        // 17 significant digits tell any two doubles apart; the longest result still fits the
        // buffer.
        std::snprintf(buffer, sizeof buffer, "%.17g", real);
        return std::string("the number ") + buffer;
    }
    case Kind::Text: {
        std::string shown = text.size() > 60 ? text.substr(0, 57) + "..." : text;
        return "the text '" + shown + "'";
    }
    case Kind::Blob: return "a blob of " + std::to_string(text.size()) + " bytes";
    case Kind::Null: return "NULL";
    }
    return "?";
}

} // namespace engine
