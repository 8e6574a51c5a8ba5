/*
 * Turns integer lists into comma text and back, with a JSON array as the second form it can read.
 * SetListInt stores what Encode builds, and GetListInt passes the stored text to Decode.
 * GetListIntOrJson tries Decode, then DecodeJsonArray, then the pieces that did read, and last the
 * caller's fallback. Encode returns a reference to one shared string, so its result holds only
 * until the next Encode call.
 */
#include "core/PreferenceListExtension.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
// Every write goes through one builder, cleared first, so saving allocates only when a list grows.
std::string& SharedBuilder() {
    // Static, so the reference outlives the call; nothing locks it, so lists must be encoded on
    // one thread at a time.
    static std::string builder;
    return builder;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Blank text has no character to keep, and passing npos on to substr would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<std::int32_t> ParseInt(std::string_view piece) {
    piece = Trim(piece);
    // from_chars takes a minus sign but no plus, so "+5" reads as 5 only because the plus is
    // dropped here.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: "12a" stops at the a and is refused, and 2147483648
    // is refused as out of range.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}
} // namespace

const std::string& PreferenceListExtension::Encode(const std::vector<std::int32_t>& list) {
    std::string& text = SharedBuilder();
    text.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(list[i]);
    }
    return text;
}

std::optional<std::vector<std::int32_t>> PreferenceListExtension::Decode(std::string_view text, int* skipped) {
    if (skipped) *skipped = 0;
    if (text.empty()) return std::nullopt;
    std::vector<std::int32_t> list;
    size_t start = 0;
    // Less-or-equal lets the empty piece after a trailing comma count: "1," has size 2, and start
    // 2 gives an empty piece that is skipped with an error. The last piece sets start to size plus
    // 1, which ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);
        if (auto value = ParseInt(piece))
            list.push_back(*value);
        else {
            engine::Log::Error("GetListInt error : parse to int failed : " + std::string(piece));
            if (skipped) ++*skipped;
        }
        start = comma + 1;
    }
    return list;
}

std::optional<std::vector<std::int32_t>> PreferenceListExtension::DecodeJsonArray(std::string_view text) {
    // With exceptions off, broken text gives a discarded value, which is not an array and so
    // returns nullopt below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_array()) return std::nullopt;
    std::vector<std::int32_t> list;
    list.reserve(parsed.size());
    for (const auto& item : parsed) {
        // One unfit item refuses the whole array, since leaving it out would move the later values
        // to other places.
        if (!item.is_number_integer()) return std::nullopt;
        // Large unsigned values are tested before any signed read: 18446744073709551615 taken as a
        // signed 64-bit number would become -1 and pass the range test.
        if (item.is_number_unsigned()) {
            if (item.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return std::nullopt;
        } else {
            const auto value = item.get<std::int64_t>();
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
        }
        list.push_back(item.get<std::int32_t>());
    }
    return list;
}

void PreferenceListExtension::SetListInt(std::string_view key, const std::vector<std::int32_t>& list) {
    engine::Preferences::SetString(key, Encode(list));
}

std::optional<std::vector<std::int32_t>> PreferenceListExtension::GetListInt(std::string_view key) {
    return Decode(engine::Preferences::GetString(key));
}

std::vector<std::int32_t> PreferenceListExtension::GetListIntOrJson(std::string_view key,
                                                                    const std::vector<std::int32_t>& fallback,
                                                                    bool* unusable) {
    bool dummy = false;
    bool& bad = unusable ? *unusable : dummy;
    const std::optional<engine::StoredValue> stored = engine::Preferences::store()->Value(key);
    // This assignment also clears a true left in the caller's flag by an earlier call.
    bad = stored && stored->kind != engine::StoredValue::Kind::Text;
    const std::string text = engine::Preferences::GetString(key);
    int skipped = 0;
    std::optional<std::vector<std::int32_t>> list = Decode(text, &skipped);
    if (list && !list->empty() && skipped == 0) return *list;
    if (text.empty()) return fallback;
    // Also when some pieces did read: "[0,1,1]" splits into "[0", "1", "1]", and keeping the middle
    // would shift every flag by one place.
    if (auto json = DecodeJsonArray(text)) return *json;
    // Neither form fits the whole text here: "1,a,0" returns 1,0 and "abc" the fallback, both with
    // the flag set.
    bad = true;
    if (list && !list->empty()) return *list;
    engine::Log::Error("Preference \"" + std::string(key) + "\" holds \"" + text +
                       "\", which is neither a comma list of integers nor a JSON integer array; using the default \"" +
                       Encode(fallback) + "\"");
    return fallback;
}
