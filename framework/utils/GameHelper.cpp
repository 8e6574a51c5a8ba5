/*
 * Implements the non-template helpers for mixing and joining lists, remapping numbers and handling
 * text.
 */
#include "framework/utils/GameHelper.h"

namespace Corvane::Core::Runtime::Utils {

std::vector<std::string> GameHelper::MixTwoListString(std::vector<std::string>& first,
                                                      std::vector<std::string>& second) {
    // Both lists are shuffled in place, so the caller's own order changes too, and chance decides
    // which entries of the longer list are left out.
    MixStringList(first);
    MixStringList(second);
    const std::size_t count = std::min(first.size(), second.size());
    std::vector<std::string> joined;
    joined.reserve(count);
    for (std::size_t i = 0; i < count; ++i) joined.push_back(first[i] + " " + second[i]);
    return joined;
}

float GameHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    if (from1 == to1) return from2; // a point range has no slope
    // Mapping 5 from [0, 10] to [100, 200] gives 150, and 15 gives 250.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::string GameHelper::TrimEnd(std::string_view text, std::string_view suffix) {
    if (!suffix.empty() && text.ends_with(suffix)) text.remove_suffix(suffix.size());
    return std::string(text);
}

bool GameHelper::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal would otherwise read past the end of a shorter
    // b. The unsigned char cast keeps negative char values out of std::tolower, where they are
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace Corvane::Core::Runtime::Utils
