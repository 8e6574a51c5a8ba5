/*
 * Turns a recorded run into line-based text and back. Save writes the magic line, the header
 * lines, one line per input and a closing end line; Load goes through the same text line by line
 * and sorts each line by its first word, taking a word it does not know as a frame number. Line
 * and ReadInput mirror each other, as do WritePad and ReadPad, so a change to how an input is
 * written needs the matching change in its reader. Load stops at the first line it cannot accept
 * and returns nothing rather than part of a recording.
 */
#include "app/InputRecording.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {
namespace {

constexpr const char* kMagic = "precinct-recording";

// Nine significant digits are enough to tell any two floats apart, so the text reads back to the
// same value: 0.1f is written as 0.100000001.
std::string Exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// A double needs seventeen digits for the same round trip; 0.1 is written as 0.10000000000000001.
std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

const char* PhaseName(engine::PointerPhase phase) {
    switch (phase) {
    case engine::PointerPhase::Down: return "down";
    case engine::PointerPhase::Move: return "move";
    case engine::PointerPhase::Up: return "up";
    }
    // Reached only by a value that none of the cases names.
    return "down";
}

// The inverse of PhaseName. An unknown word gives none, which makes ReadInput refuse the line.
std::optional<engine::PointerPhase> Phase(const std::string& name) {
    if (name == "down") return engine::PointerPhase::Down;
    if (name == "move") return engine::PointerPhase::Move;
    if (name == "up") return engine::PointerPhase::Up;
    return std::nullopt;
}

// The pad's names in the file, in the order of GamepadAxis and GamepadButton.
constexpr const char* kAxisNames[] = {"leftX", "leftY", "rightX", "rightY", "triggerLeft", "triggerRight"};
constexpr const char* kButtonNames[] = {"a", "b", "x", "y", "back", "start", "leftShoulder", "rightShoulder",
                                        "dpadUp", "dpadDown", "dpadLeft", "dpadRight"};
// The enum value is the index into these arrays when writing, and the index found is cast back to
// the enum when reading. The asserts compare lengths only, so the order of the names has to be
// kept in step with the enums by hand.
static_assert(std::size(kAxisNames) == static_cast<size_t>(engine::GamepadAxis::Count));
static_assert(std::size(kButtonNames) == static_cast<size_t>(engine::GamepadButton::Count));

// The index of `name` in `names`, or none.
template <size_t N>
std::optional<size_t> IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

// Continues a line that already holds the frame number. An axis change ends up as, for example, 42
// pad axis leftX 0.5.
void WritePad(std::ostream& out, const engine::GamepadChange& pad) {
    using Kind = engine::GamepadChange::Kind;
    out << "pad ";
    switch (pad.kind) {
    case Kind::Connect: out << "connect"; break;
    case Kind::Disconnect: out << "disconnect"; break;
    case Kind::Axis: out << "axis " << kAxisNames[static_cast<size_t>(pad.axis)] << ' ' << Exact(pad.value); break;
    case Kind::Button:
        out << "button " << kButtonNames[static_cast<size_t>(pad.button)] << ' ' << (pad.pressed ? "down" : "up");
        break;
    }
}

// Reads what follows the word pad. Only the fields that belong to the kind read are set; the
// others keep what the caller passed in.
bool ReadPad(std::istringstream& in, engine::GamepadChange& pad) {
    using Kind = engine::GamepadChange::Kind;
    std::string what, name, state;
    if (!(in >> what)) return false;
    if (what == "connect" || what == "disconnect") {
        pad.kind = what == "connect" ? Kind::Connect : Kind::Disconnect;
        return true;
    }
    if (what == "axis") {
        pad.kind = Kind::Axis;
        if (!(in >> name >> pad.value)) return false;
        const auto axis = IndexOf(kAxisNames, name);
        if (!axis) return false;
        pad.axis = static_cast<engine::GamepadAxis>(*axis);
        // The lower limit depends on the axis: -0.5 is accepted for leftX and refused for
        // triggerLeft.
        const bool trigger = pad.axis == engine::GamepadAxis::TriggerLeft || pad.axis == engine::GamepadAxis::TriggerRight;
        return pad.value >= (trigger ? 0.0f : -1.0f) && pad.value <= 1.0f; // the pad itself keeps no other value
    }
    if (what == "button") {
        pad.kind = Kind::Button;
        if (!(in >> name >> state) || (state != "down" && state != "up")) return false;
        const auto button = IndexOf(kButtonNames, name);
        if (!button) return false;
        pad.button = static_cast<engine::GamepadButton>(*button);
        pad.pressed = state == "down";
        return true;
    }
    return false;
}

// Gives one event without its line break, which Save adds. A touch in frame 120 becomes 120
// pointer 0 down 0.5 0.25.
std::string Line(const RecordedInput& in) {
    std::ostringstream out;
    out << in.frame << ' ';
    switch (in.kind) {
    case RecordedInput::Kind::Delta: out << "dt " << Exact(in.seconds); break;
    case RecordedInput::Kind::Screen: out << "screen " << in.width << ' ' << in.height; break;
    case RecordedInput::Kind::Pointer:
        out << "pointer " << in.pointer.finger << ' ' << PhaseName(in.pointer.phase) << ' ' << Exact(in.pointer.position.x)
            << ' ' << Exact(in.pointer.position.y);
        break;
    // The name is read back up to the next blank, so it has to be a single word.
    case RecordedInput::Kind::Key: out << "key " << in.name << ' ' << (in.down ? "down" : "up"); break;
    case RecordedInput::Kind::App: out << "app " << in.name; break;
    case RecordedInput::Kind::Pad: WritePad(out, in.pad); break;
    }
    return out.str();
}

// One event line after its frame number; false when it cannot be read.
bool ReadInput(std::istringstream& in, RecordedInput& r) {
    // Stays empty when nothing follows the frame number; it then matches no verb and the line is
    // refused.
    std::string verb;
    in >> verb;
    if (verb == "dt") {
        r.kind = RecordedInput::Kind::Delta;
        // A frame length of zero is accepted, a negative one is not.
        return static_cast<bool>(in >> r.seconds) && r.seconds >= 0.0;
    }
    if (verb == "screen") {
        r.kind = RecordedInput::Kind::Screen;
        return static_cast<bool>(in >> r.width >> r.height) && r.width > 0 && r.height > 0;
    }
    if (verb == "pointer") {
        r.kind = RecordedInput::Kind::Pointer;
        std::string phase;
        if (!(in >> r.pointer.finger >> phase >> r.pointer.position.x >> r.pointer.position.y)) return false;
        auto p = Phase(phase);
        if (!p) return false;
        r.pointer.phase = *p;
        return true;
    }
    if (verb == "key") {
        r.kind = RecordedInput::Kind::Key;
        std::string state;
        if (!(in >> r.name >> state) || (state != "down" && state != "up")) return false;
        r.down = state == "down";
        return true;
    }
    if (verb == "app") {
        r.kind = RecordedInput::Kind::App;
        return static_cast<bool>(in >> r.name) && (r.name == "pause" || r.name == "resume" || r.name == "quit");
    }
    if (verb == "pad") {
        r.kind = RecordedInput::Kind::Pad;
        return ReadPad(in, r.pad);
    }
    return false;
}

} // namespace

bool InputRecording::Save(const std::string& path, std::string& error) const {
    std::ofstream out(path);
    out << kMagic << ' ' << format << "\n";
    out << "seed " << seed << "\ncontent " << content << "\nlevel " << level << "\nloadout " << loadout << "\n";
    // The optional lines are left out when their field has nothing to say; Load then keeps the
    // default of that field.
    if (!platform.empty()) out << "platform " << platform << "\n";
    if (offline) out << "offline\n";
    if (adsFill) out << "adsFill " << std::to_string(*adsFill) << "\n";
    if (adsWaitForPlayer) out << "adsWaitForPlayer\n";
    // Without an indent argument dump puts the whole object on one line and escapes line breaks
    // inside strings, which a format read line by line depends on.
    out << "prefs " << prefs.dump() << "\n";
    for (const RecordedInput& in : inputs) out << Line(in) << "\n";
    out << "end " << frames << "\n";
    // A failed open leaves the stream in its failed state through all the writes above, so this
    // late test still catches it.
    if (!out) {
        error = "could not write the recording " + path;
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    InputRecording r;
    std::string text;
    int number = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    bool ended = false;
    std::int64_t lastFrame = 0;
    while (std::getline(file, text)) {
        ++number;
        std::istringstream in(text);
        std::string head;
        in >> head;
        if (number == 1) {
            if (head != kMagic || !(in >> r.format)) return fail("not a recording of this game");
            // Lower format numbers pass and are read by the same code as the current one.
            if (r.format > kFormat)
                return fail("made in recording format " + std::to_string(r.format) + ", newer than this game reads (" +
                            std::to_string(kFormat) + ")");
            continue;
        }
        // Blank lines are skipped wherever they stand after the first line, even behind the end
        // line; any other text there is refused.
        if (head.empty() || ended) {
            if (head.empty()) continue;
            return fail("text after the end line");
        }
        bool ok = true;
        // The header words may come in any order. One that is absent leaves the field's default,
        // and a repeated one overwrites the earlier value.
        if (head == "seed") ok = static_cast<bool>(in >> r.seed);
        else if (head == "content") ok = static_cast<bool>(in >> r.content);
        else if (head == "level") ok = static_cast<bool>(in >> r.level) && r.level >= 0;
        else if (head == "loadout") ok = static_cast<bool>(in >> r.loadout);
        else if (head == "platform") ok = static_cast<bool>(in >> r.platform);
        else if (head == "offline") r.offline = true;
        else if (head == "adsWaitForPlayer") r.adsWaitForPlayer = true;
        else if (head == "adsFill") {
            double fill = 0.0;
            ok = static_cast<bool>(in >> fill) && fill >= 0.0 && fill <= 1.0;
            r.adsFill = fill;
        }
        else if (head == "prefs") {
            std::string json;
            // Takes the rest of the line, because the JSON may contain blanks that >> would stop
            // at.
            std::getline(in, json);
            try {
                r.prefs = nlohmann::json::parse(json);
            } catch (const nlohmann::json::exception&) {
                ok = false;
            }
            // Text such as [] or 5 is valid JSON too, but the store has to be an object.
            ok = ok && r.prefs.is_object();
        } else if (head == "end") {
            // With the last input in frame 90, end 90 is accepted and end 89 is refused.
            ok = static_cast<bool>(in >> r.frames) && r.frames >= lastFrame;
            ended = true;
        } else {
            RecordedInput input;
            try {
                // Throws both for text that does not start with a number and for a number too
                // large for the type.
                input.frame = std::stoll(head);
            } catch (const std::exception&) {
                return fail("cannot read '" + text + "'");
            }
            // Equal frame numbers are fine, since one frame can hold several inputs, but going
            // back is not; lastFrame starts at 0, so negative frames fail as well. The last test
            // refuses extra words after the event while letting trailing blanks through.
            ok = input.frame >= lastFrame && ReadInput(in, input) && (in >> std::ws).eof();
            lastFrame = input.frame;
            if (ok) r.inputs.push_back(std::move(input));
        }
        if (!ok) return fail("cannot read '" + text + "'");
    }
    if (number == 0) return fail("empty");
    if (!ended) return fail("the recording has no end line (cut short?)");
    return r;
}

} // namespace app
