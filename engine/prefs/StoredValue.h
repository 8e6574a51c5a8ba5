#pragma once
// One value of the preference store as SQLite holds it: the store's columns are untyped, so a key
// meant for an integer may hold text, a real number, a blob or NULL after a hand edit or a bug.
// Reads check the kind and the range; this keeps what was found so the log can name it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct StoredValue {
    enum class Kind { Integer, Real, Text, Blob, Null };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text; // text and blob bytes

    static StoredValue Integer(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
    static StoredValue Text(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }

    // For log lines: "the integer 4294972296", "the text '5000'", "NULL".
    std::string Describe() const;
    bool operator==(const StoredValue&) const = default;
};

using StoredRows = std::map<std::string, StoredValue, std::less<>>;
// Changes not yet in the file: a value to write, or none for a key to delete.
using StoredChanges = std::map<std::string, std::optional<StoredValue>, std::less<>>;

} // namespace engine
