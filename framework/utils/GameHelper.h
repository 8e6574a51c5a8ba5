#pragma once
// General helpers kept from the original toolkit: list mixing, numeric remapping, text trimming,
// JSON lists and case-insensitive enumeration names.
#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace Corvane::Core::Runtime::Utils {

class GameHelper {
public:
    // Shuffles by swapping each entry with one drawn from the whole list. (This mix is biased:
    // use IListExtensions::Shuffle where uniform orders matter.)
    template <class T>
    static void MixElementList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) std::swap(list[i], list[engine::Random::Range(0, count)]);
    }
    static void MixStringList(std::vector<std::string>& list) { MixElementList(list); }
    // Mixes both lists, then joins them pairwise with a space, as far as the shorter one reaches.
    static std::vector<std::string> MixTwoListString(std::vector<std::string>& first,
                                                     std::vector<std::string>& second);

    // Maps value from [from1, to1] onto [from2, to2] linearly (no clamping); from2 when from1 == to1.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // text without one trailing suffix, or text unchanged when it does not end with it.
    static std::string TrimEnd(std::string_view text, std::string_view suffix);

    // A list stored as {"Items": [...]}. Empty text gives an empty list; unreadable text logs an
    // error and gives an empty list. T needs nlohmann-json conversions.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        if (json.empty()) return {};
        try {
            const nlohmann::json root = nlohmann::json::parse(json);
            if (!root.contains("Items")) return {};
            return root.at("Items").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error(std::string("GameHelper.FromJson: cannot read the list: ") + e.what());
            return {};
        }
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
        const nlohmann::json root = {{"Items", items}};
        return root.dump(prettyPrint ? 4 : -1);
    }

    // The enumerator whose name matches text ignoring case, from a table of names; none otherwise.
    template <class T>
    static std::optional<T> ParseEnum(std::string_view text, std::span<const std::pair<std::string_view, T>> names) {
        for (const auto& [name, value] : names)
            if (EqualsIgnoreCase(name, text)) return value;
        return std::nullopt;
    }

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace Corvane::Core::Runtime::Utils
