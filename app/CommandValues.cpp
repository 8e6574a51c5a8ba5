/*
 * Splits and checks the text of option values; bad numbers and ranges are answered with false
 * instead of an exception.
 */
#include "app/CommandValues.h"

#include <exception>

namespace app {

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    // The added comma closes the last piece, so the loop needs no extra push at its end.
    for (char c : text + ",") {
        if (c != ',') {
            part += c;
            continue;
        }
        parts.push_back(part);
        part.clear();
    }
    return parts;
}

bool ReadWholeNumber(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // stoll stops quietly at a foreign character, so "12x" reads 12 with used at 2 of 3. By now
    // out is written even if the range refuses it.
    return used == text.size() && out >= low && out <= high;
}

bool ReadLevelRange(const std::string& text, long long lastLevel, int& first, int& last) {
    // "5" serves as both ends; "-3" has an empty first end and is refused.
    const size_t dash = text.find('-');
    const std::string firstText = text.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : text.substr(dash + 1);
    long long a = 0, b = 0;
    if (!ReadWholeNumber(firstText, 1, lastLevel, a) || !ReadWholeNumber(lastText, 1, lastLevel, b) || a > b) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

} // namespace app
