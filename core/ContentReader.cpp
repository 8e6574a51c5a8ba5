/*
 * Turns parsed JSON values into typed fields, with each failed check becoming one entry in an
 * error list that the caller owns. The keyed methods at the end look a member up with Require and
 * hand it to the matching Read method, which checks type and range before it assigns anything.
 * Both halves build the same path text through Member and Element, so an error names the exact
 * spot. Callers should confirm a container with IsObject before asking for its members, because
 * the lookups don't check that themselves.
 */
#include "core/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// What was found instead, for error texts: scalars by value, containers by kind.
std::string TypeName(const ContentReader::Json& value) {
    // Containers are named by kind because dumping one would put its whole subtree into the error
    // text.
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    // Keeps 37 bytes and adds three dots, so a shortened value is exactly 40 long.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}
} // namespace

void ContentReader::Error(const std::string& path, std::string reason) {
    errors_.push_back({file_, path, std::move(reason)});
}

// An empty path stands for the document root, so a top-level key comes out as "levels" and not
// ".levels".
std::string ContentReader::Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ContentReader::Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

const ContentReader::Json* ContentReader::Require(const Json& object, const std::string& path, std::string_view key) {
    // On a value that is not an object, find returns end, so the report would be a misleading
    // "missing".
    const auto it = object.find(key);
    if (it == object.end()) {
        Error(Member(path, key), "missing");
        return nullptr;
    }
    // The pointer refers into `object` itself, so it is good only while that JSON stays alive and
    // unmodified.
    return &*it;
}

void ContentReader::RejectUnknownKeys(const Json& object, const std::string& path,
                                      std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Error(Member(path, key), "unknown key");
    }
}

// Accepts a float with no fraction: 3.0 reads as 3, while 3.5 and true are refused.
bool ContentReader::ReadInt(const Json& value, const std::string& path, int& out) {
    const bool whole = value.is_number_integer() ||
                       (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>());
    if (!whole) {
        Error(path, std::string("expected a whole number, found ") + TypeName(value));
        return false;
    }
    // A double holds every 32-bit int exactly, so the limits compare without rounding. The test
    // must precede the cast, which is undefined for a value such as 1e300, even though that passes
    // the whole-number check.
    const double v = value.get<double>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Error(path, "number out of the 32-bit range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ContentReader::ReadFloat(const Json& value, const std::string& path, float& out) {
    if (!value.is_number()) {
        Error(path, std::string("expected a number, found ") + TypeName(value));
        return false;
    }
    // Checked as a double: narrowing a double beyond the float range is undefined.
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
        Error(path, "number out of the 32-bit float range");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ContentReader::ReadBool(const Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        Error(path, std::string("expected true or false, found ") + TypeName(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ContentReader::ReadString(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
        Error(path, std::string("expected a string, found ") + TypeName(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ContentReader::ReadVec2(const Json& value, const std::string& path, Vec2& out) {
    // is_number has to come first, since get<double> throws on a string or other non-number.
    const auto finite = [](const Json& n) {
        return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) <= 1e6;
    };
    // The order matters: the elements are touched only once the value is known to be an array of
    // two. A bad coordinate is reported against the pair, not its own index.
    if (!value.is_array() || value.size() != 2 || !finite(value[0]) || !finite(value[1])) {
        Error(path, "expected [x, y] of numbers within a million");
        return false;
    }
    out = Vec2(static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()));
    return true;
}

bool ContentReader::ReadIntList(const Json& value, const std::string& path, std::vector<int>& out) {
    if (!IsArray(value, path)) return false;
    // Collects into a local list so that a bad element can't leave `out` half filled. The loop
    // carries on after a failure: [1, "x", 2.5] records errors at [1] and [2]. An empty array
    // succeeds and empties `out`.
    std::vector<int> list;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        int item = 0;
        if (ReadInt(value[i], Element(path, i), item)) list.push_back(item);
        else ok = false;
    }
    if (ok) out = std::move(list);
    return ok;
}

// More than a query: a false result has already recorded the error, so callers shouldn't add
// another.
bool ContentReader::IsObject(const Json& value, const std::string& path) {
    if (value.is_object()) return true;
    Error(path, std::string("expected an object, found ") + TypeName(value));
    return false;
}

bool ContentReader::IsArray(const Json& value, const std::string& path) {
    if (value.is_array()) return true;
    Error(path, std::string("expected an array, found ") + TypeName(value));
    return false;
}

// The && skips the read when Require returned null, so an absent member yields just the "missing"
// error. The four methods below follow the same pattern.
bool ContentReader::Int(const Json& object, const std::string& path, std::string_view key, int& out) {
    const Json* v = Require(object, path, key);
    return v && ReadInt(*v, Member(path, key), out);
}
bool ContentReader::Float(const Json& object, const std::string& path, std::string_view key, float& out) {
    const Json* v = Require(object, path, key);
    return v && ReadFloat(*v, Member(path, key), out);
}
bool ContentReader::Bool(const Json& object, const std::string& path, std::string_view key, bool& out) {
    const Json* v = Require(object, path, key);
    return v && ReadBool(*v, Member(path, key), out);
}
bool ContentReader::String(const Json& object, const std::string& path, std::string_view key, std::string& out) {
    const Json* v = Require(object, path, key);
    return v && ReadString(*v, Member(path, key), out);
}
bool ContentReader::IntList(const Json& object, const std::string& path, std::string_view key, std::vector<int>& out) {
    const Json* v = Require(object, path, key);
    return v && ReadIntList(*v, Member(path, key), out);
}
