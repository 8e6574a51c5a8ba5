#pragma once
// Integer lists in the preference store, as text: the values in decimal joined by single commas
// ("1,0"); an empty list is the empty text.
//
//   SetListInt("w_e", {1, 6})   stores "1,6"
//   GetListInt("w_e")           -> {1, 6}; nullopt for an absent or empty text
//
// Reading is forgiving: a piece that is not a decimal 32-bit integer is skipped after the error
// "GetListInt error : parse to int failed : <piece>", and the other pieces are kept (so "1,a,0" reads
// as {1, 0}). A text with no usable piece reads as an empty list, not as nullopt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PreferenceListExtension {
public:
    static void SetListInt(std::string_view key, const std::vector<std::int32_t>& list);
    static std::optional<std::vector<std::int32_t>> GetListInt(std::string_view key);

    // The profile's reading of a stored list: the list encoding; when that gives nothing or skipped a
    // piece, the text as a JSON integer array ("[4,0]", older saves) if it is one, else the pieces
    // that did read ("1,1,a,0" gives 1,1,0); an absent or empty text gives `fallback`.
    // A text that is neither is logged as an error naming the key, and `fallback` is used: a
    // damaged value costs that one setting, never the launch.
    // `unusable`, when given, is set when a value was stored but could not be used as it stands
    // (another kind than text, skipped pieces, or neither form): the caller then keeps the stored
    // value until the player changes the setting.
    static std::vector<std::int32_t> GetListIntOrJson(std::string_view key, const std::vector<std::int32_t>& fallback,
                                                      bool* unusable = nullptr);

    // The text forms, without the store.
    static const std::string& Encode(const std::vector<std::int32_t>& list);
    // `skipped`, when given, receives the number of pieces that were not integers.
    static std::optional<std::vector<std::int32_t>> Decode(std::string_view text, int* skipped = nullptr);
    // The text as a JSON array of 32-bit integers ("[4,0]"), or nullopt when it is not one.
    static std::optional<std::vector<std::int32_t>> DecodeJsonArray(std::string_view text);
};
