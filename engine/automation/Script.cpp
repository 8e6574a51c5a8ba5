/*
 * Turns the text of a timed script into a list of checked commands in time order; nothing is
 * carried out here. Load reads a file up to the size cap and passes it to Parse, which drops
 * comments, splits each line into words and has ParseLine check and fill one command. The first
 * bad line ends the parse with an error naming file and line, so a script is accepted entirely or
 * not at all.
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Finite numbers only: from_chars reads "nan" and "inf" too, which would make a run endless or put
// the officer nowhere.
bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto result = std::from_chars(word.data(), end, out);
    // The number must fill the whole word: for "2s" from_chars stops at the s, so ptr is not end
    // and the word is refused.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

constexpr double kMaxCoordinate = 100000; // far off the 1920x1080 canvas, yet a float

bool ParseFloat(const std::string& word, float& out) {
    double d = 0;
    if (!ParseNumber(word, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool IsSkill(const std::string& s) {
    if (s == "weak" || s == "medium" || s == "strong" || s == "none") return true;
    double d = 0;
    return ParseNumber(s, d) && d >= 0 && d <= 1;
}

// Reads one non-comment line into `cmd`; returns the reason on failure, empty on success.
std::string ParseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
    if (!ParseNumber(w[0], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > Script::kMaxSeconds)
        return "'" + w[0] + "' is not a time in seconds from 0 to " + std::to_string(static_cast<int>(Script::kMaxSeconds));
    if (w.size() < 2) return "a verb is missing after the time";
    const std::string& verb = w[1];
    // args leaves out the time and the verb, so need(2) means four words. It is tested before w[2]
    // or w[3] is read, and short-circuiting keeps those reads in range.
    auto need = [&](size_t args) { return w.size() == args + 2; };
    auto point = [&](ScriptVerb v) -> std::string {
        if (!need(2) || !ParseFloat(w[2], cmd.x) || !ParseFloat(w[3], cmd.y) || std::abs(cmd.x) > kMaxCoordinate ||
            std::abs(cmd.y) > kMaxCoordinate)
            return verb + " takes two numbers X Y (canvas units, within " + std::to_string(int(kMaxCoordinate)) + ")";
        cmd.verb = v;
        return "";
    };
    if (verb == "click") {
        if (!need(1)) return "click takes one element name";
        cmd.verb = ScriptVerb::Click;
        cmd.name = w[2];
        return "";
    }
    if (verb == "down") return point(ScriptVerb::Down);
    if (verb == "move") return point(ScriptVerb::Move);
    if (verb == "up") return point(ScriptVerb::Up);
    if (verb == "stick") {
        if (need(1) && w[2] == "release") {
            cmd.verb = ScriptVerb::StickRelease;
            return "";
        }
        // Axes are read as a point first, then held to the narrower range below. The message from
        // point speaks of canvas units, so it is replaced.
        std::string reason = point(ScriptVerb::Stick);
        if (!reason.empty()) return "stick takes axes X Y in [-1, 1] or 'release'";
        if (cmd.x < -1 || cmd.x > 1 || cmd.y < -1 || cmd.y > 1) return "stick axes must lie in [-1, 1]";
        return "";
    }
    if (verb == "key") {
        if (!need(2) || (w[3] != "down" && w[3] != "up")) return "key takes a key name and 'down' or 'up'";
        cmd.verb = ScriptVerb::Key;
        cmd.name = w[2];
        cmd.down = w[3] == "down";
        return "";
    }
    if (verb == "pause" || verb == "resume" || verb == "quit") {
        if (!need(0)) return verb + " takes no arguments";
        cmd.verb = verb == "pause" ? ScriptVerb::Pause : verb == "resume" ? ScriptVerb::Resume : ScriptVerb::Quit;
        return "";
    }
    if (verb == "bot") {
        if (!need(1) || !IsSkill(w[2])) return "bot takes weak, medium, strong, none or a number from 0 to 1";
        cmd.verb = ScriptVerb::Bot;
        cmd.name = w[2];
        return "";
    }
    return "unknown verb '" + verb + "'";
}

} // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    Script script;
    script.file = file;
    if (text.size() > kMaxBytes) {
        error = file + ": a script holds at most " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so number matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Measured before the comment is cut, so a long comment counts too.
        if (line.size() > kMaxLineLength) {
            error = file + ":" + std::to_string(number) + ": a line holds at most " + std::to_string(kMaxLineLength) +
                    " characters";
            return std::nullopt;
        }
        // Without a '#', find gives npos and substr takes the whole line. A '#' inside a word
        // starts a comment as well, so no name can contain one.
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        cmd.text = line;
        std::string reason = ParseLine(w, cmd);
        if (!reason.empty()) {
            error = file + ":" + std::to_string(number) + ": " + reason + " (in \"" + line + "\")";
            return std::nullopt;
        }
        script.commands.push_back(std::move(cmd));
    }
    // Stable, so commands with equal times keep their order in the file: a down and then an up,
    // both at 2, stay in that order.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.seconds < b.seconds; });
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // Read no more than the cap allows (plus one byte to tell): /dev/zero must not fill the memory.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was read; a file over the cap leaves kMaxBytes + 1 bytes, which Parse refuses by
    // size.
    text.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, which is normal here; only badbit
    // marks a real read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return Parse(text, path, error);
}

} // namespace engine
