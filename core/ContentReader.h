#pragma once
// Reads typed fields out of one content file's JSON and records every problem as a ContentError
// (file, JSON path, reason) instead of stopping at the first one. A read that fails leaves its
// output untouched and returns false, so callers keep going and report the rest.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ContentError.h"
#include "core/Enums.h"
#include "core/MathTypes.h"

class ContentReader {
public:
    // ordered_json keeps members in file order, so errors come out in the order a reader meets them.
    using Json = nlohmann::ordered_json;

    ContentReader(std::string file, std::vector<ContentError>& errors) : file_(std::move(file)), errors_(errors) {}

    const std::string& file() const { return file_; }
    void Error(const std::string& path, std::string reason);
    int ErrorCount() const { return static_cast<int>(errors_.size()); }

    // Paths: Member("rawWeapons[3]", "Damage") -> "rawWeapons[3].Damage"; Element("levels", 2) -> "levels[2]".
    static std::string Member(const std::string& path, std::string_view key);
    static std::string Element(const std::string& path, std::size_t index);

    // The value of a required member of `object` (at `path`), or null after recording "missing".
    const Json* Require(const Json& object, const std::string& path, std::string_view key);
    // Records every member of `object` not in `known` ("unknown key": usually a misspelling).
    void RejectUnknownKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> known);

    // Typed reads of `value` found at `path`.
    bool ReadInt(const Json& value, const std::string& path, int& out);
    bool ReadFloat(const Json& value, const std::string& path, float& out);
    bool ReadBool(const Json& value, const std::string& path, bool& out);
    bool ReadString(const Json& value, const std::string& path, std::string& out);
    bool ReadVec2(const Json& value, const std::string& path, Vec2& out);
    bool ReadIntList(const Json& value, const std::string& path, std::vector<int>& out);
    bool IsObject(const Json& value, const std::string& path);
    bool IsArray(const Json& value, const std::string& path);

    // A member name of E; `allowNone` false also refuses the member named "None" (value 0).
    template <class E>
    bool ReadEnum(const Json& value, const std::string& path, E& out, bool allowNone = false) {
        std::string name;
        if (!ReadString(value, path, name)) return false;
        return ParseEnumName(name, path, out, allowNone);
    }
    template <class E>
    bool ParseEnumName(const std::string& name, const std::string& path, E& out, bool allowNone = false) {
        const auto parsed = ParseEnum<E>(name);
        if (!parsed || (!allowNone && EnumValue(*parsed) == 0 && EnumName(*parsed) == "None")) {
            Error(path, "\"" + name + "\" is not " + KindList<E>(allowNone));
            return false;
        }
        out = *parsed;
        return true;
    }

    // Required member shortcuts: Require + Read.
    bool Int(const Json& object, const std::string& path, std::string_view key, int& out);
    bool Float(const Json& object, const std::string& path, std::string_view key, float& out);
    bool Bool(const Json& object, const std::string& path, std::string_view key, bool& out);
    bool String(const Json& object, const std::string& path, std::string_view key, std::string& out);
    bool IntList(const Json& object, const std::string& path, std::string_view key, std::vector<int>& out);

    // The error text for a value that is no member: "one of Tap, Hold".
    template <class E>
    static std::string KindList(bool allowNone) {
        std::string text = "one of ";
        bool first = true;
        for (E member : EnumMembers<E>()) {
            if (!allowNone && EnumValue(member) == 0 && EnumName(member) == "None") continue;
            text += (first ? "" : ", ") + std::string(EnumName(member));
            first = false;
        }
        return text;
    }

private:
    std::string file_;
    std::vector<ContentError>& errors_;
};
