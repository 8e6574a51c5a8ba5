#pragma once
// Readers of option values that more than one command takes: comma lists, whole numbers in a range,
// and level ranges "A-B" or "A".
#include <string>
#include <vector>

namespace app {

// "a,b,,c" -> {"a", "b", "", "c"}; an empty text is one empty piece.
std::vector<std::string> SplitCommas(const std::string& text);

// The whole text is one number within [low, high].
bool ReadWholeNumber(const std::string& text, long long low, long long high, long long& out);

// "A-B" or "A" with 1 <= A <= B <= lastLevel.
bool ReadLevelRange(const std::string& text, long long lastLevel, int& first, int& last);

} // namespace app
