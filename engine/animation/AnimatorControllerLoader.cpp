/*
 * Turns a JSON document into an AnimatorController, checking each value and resolving names to
 * indices on the way. The load functions open and parse a file and pass the document to Parse,
 * which runs one Reader over it. The Reader reads parameters before layers, and the state names of
 * a layer before the states' contents, because conditions and transitions are stored as indices
 * into what was read earlier. A mistake is recorded and reading mostly goes on with a fallback, so
 * one run reports many mistakes; a single failure discards the controller.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorHash.h"

namespace engine {
namespace {

using nlohmann::json;

// Walks one document, collecting errors with their JSON paths.
class Reader {
public:
    // Holds on to all three arguments without copying them, the file name as a view, so they must
    // outlive the Reader. Parse keeps it as a local for that reason.
    Reader(const PoseLibrary& poses, std::string_view file, std::vector<std::string>& errors)
        : poses_(poses), file_(file), errors_(errors) {}

    // Paths are built as JSON pointers ("/layers/0/name") and reported as the content's other
    // files report them: "file: layers[0].name: reason", or "file: reason" for the whole document.
    void Fail(const std::string& pointer, const std::string& reason) {
        const std::string path = ReadablePath(pointer);
        errors_.push_back(std::string(file_) + ": " + (path.empty() ? "" : path + ": ") + reason);
        // Counted separately from the error list, because the caller's list may already hold lines
        // about other files.
        ++failures_;
    }
    int failures() const { return failures_; }

    // Parameters must be complete before the first layer is read: ReadConditions and ReadState
    // look them up in c and store their indices. Missing or empty layers end the reading, while an
    // unknown key is only recorded.
    void ReadController(const json& doc, AnimatorController& c) {
        if (!doc.is_object()) return Fail("", "must be an object");
        AllowOnly(doc, "", {"parameters", "layers"});
        if (doc.contains("parameters")) ReadParameters(doc["parameters"], "/parameters", c);
        if (!doc.contains("layers")) return Fail("/layers", "is missing");
        const json& layers = doc["layers"];
        if (!layers.is_array() || layers.empty()) return Fail("/layers", "must be a non-empty array");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            std::string path = "/layers/" + std::to_string(i);
            AnimatorLayer layer;
            ReadLayer(layers[i], path, c, layer);
            // The layer is compared with those already stored and added afterwards, so it cannot
            // match itself.
            if (c.FindLayer(layer.name) >= 0) Fail(path + "/name", "layer '" + layer.name + "' appears twice");
            c.layers.push_back(std::move(layer));
        }
    }

private:
    // Walks a list whose entries must be objects; each entry gets its own path, an entry of another kind an error.
    template <class Each>
    void ForEachObject(const json& list, const std::string& path, Each&& each) {
        // A bad entry does not stop the walk, so later entries still get checked. The callback
        // receives the entry's own path: entry 2 of "/parameters" is passed as "/parameters/2".
        if (!list.is_array()) return Fail(path, "must be an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string p = path + "/" + std::to_string(i);
            if (list[i].is_object()) each(list[i], p);
            else Fail(p, "must be an object");
        }
    }

    // Reports each key outside the list, comparing case-sensitively. Keys that are absent are not
    // noticed here; the read functions decide whether a key is required.
    void AllowOnly(const json& object, const std::string& path, std::initializer_list<const char*> keys) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key(); // a plain name: clang 14 cannot capture a binding
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                Fail(path + "/" + key, "unknown key");
        }
    }

    // An empty result means the error has already been recorded. Callers test for it before
    // reporting that a name was not found, so that one missing name does not produce two messages.
    std::string String(const json& o, const std::string& path, const char* key) {
        if (!o.contains(key)) {
            Fail(path + "/" + key, "is missing");
            return {};
        }
        // The kind is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (!o[key].is_string() || o[key].get<std::string>().empty()) {
            Fail(path + "/" + key, "must be a non-empty text");
            return {};
        }
        return o[key].get<std::string>();
    }

    // Returns the fallback both for an absent key and for a rejected value; only the second, or an
    // absent required key, counts as a failure.
    float Number(const json& o, const std::string& path, const char* key, float fallback, bool required = false) {
        if (!o.contains(key)) {
            if (required) Fail(path + "/" + key, "is missing");
            return fallback;
        }
        // Every number here is a time, a speed or a blend factor: a million is far past any use, and
        // checking as a double keeps the narrowing to float defined.
        if (!o[key].is_number() || !std::isfinite(o[key].get<double>()) || std::abs(o[key].get<double>()) > 1e6) {
            Fail(path + "/" + key, "must be a number within a million");
            return fallback;
        }
        return static_cast<float>(o[key].get<double>());
    }

    // A number that must lie in [min, max]; `why` says what breaks outside.
    float Ranged(const json& o, const std::string& path, const char* key, float fallback, float min, float max,
                 const char* why, bool required = false) {
        // The fallback goes through the range check too, so it must lie within [min, max] itself,
        // or leaving out an optional key would be an error. A value that Number rejects comes back
        // as the fallback and so is reported only once.
        const float v = Number(o, path, key, fallback, required);
        if (v < min || v > max) {
            Fail(path + "/" + key, "must lie within " + Format(min) + " and " + Format(max) + ": " + why);
            return fallback;
        }
        return v;
    }

    bool Bool(const json& o, const std::string& path, const char* key, bool fallback) {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_boolean()) {
            Fail(path + "/" + key, "must be true or false");
            return fallback;
        }
        return o[key].get<bool>();
    }

    void ReadParameters(const json& list, const std::string& path, AnimatorController& c) {
        ForEachObject(list, path, [&](const json& o, const std::string& p) {
            AllowOnly(o, p, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = String(o, p, "name");
            param.hash = AnimatorHash::StringToHash(param.name);
            std::string type = String(o, p, "type");
            if (type == "trigger") param.type = AnimatorParameterType::Trigger;
            else if (type == "bool") param.type = AnimatorParameterType::Bool;
            else if (type == "float") param.type = AnimatorParameterType::Float;
            else if (!type.empty()) Fail(p + "/type", "must be \"trigger\", \"bool\" or \"float\", not \"" + type + "\"");
            if (param.type == AnimatorParameterType::Float) param.defaultValue = Number(o, p, "default", 0);
            else if (param.type == AnimatorParameterType::Bool) param.defaultValue = Bool(o, p, "default", false) ? 1.0f : 0.0f;
            else if (o.contains("default")) Fail(p + "/default", "a trigger has no default");
            // Compared by hash, not by name, since conditions and speed parameters are looked up
            // by hash: of two names sharing one, the second could never be found. The message
            // tells a repeated name from a collision of two different ones.
            int existing = c.FindParameter(param.hash);
            if (existing >= 0 && !param.name.empty())
                Fail(p + "/name", c.parameters[existing].name == param.name
                                      ? "parameter '" + param.name + "' appears twice"
                                      : "parameter '" + param.name + "' has the same hash as '" +
                                            c.parameters[existing].name + "'");
            // Stored even after an error, so that conditions naming this parameter still resolve
            // and do not add misleading messages.
            c.parameters.push_back(std::move(param));
        });
    }

    // Called only when the layer has a "mask" key; without one the layer keeps its default of all
    // joints.
    unsigned ReadMask(const json& list, const std::string& path) {
        if (!list.is_array() || list.empty()) {
            Fail(path, "must be a non-empty array of joint names");
            return Pose::kAllJoints;
        }
        // Each joint sets the bit at its index: joints with indices 2 and 5 give 4 | 32 = 36.
        // Naming a joint twice changes nothing. An entry that is not a string is treated like an
        // unknown joint name.
        unsigned mask = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto joint = list[i].is_string() ? Skeleton::Find(list[i].get<std::string>()) : std::nullopt;
            if (!joint) Fail(path + "/" + std::to_string(i), "names no joint (joints: Hips, Spine, Head, LeftUpperArm, ...)");
            else mask |= 1u << JointIndex(*joint);
        }
        return mask;
    }

    void ReadLayer(const json& o, const std::string& path, const AnimatorController& c, AnimatorLayer& layer) {
        if (!o.is_object()) return Fail(path, "must be an object");
        AllowOnly(o, path, {"name", "weight", "mask", "defaultState", "states", "anyState"});
        layer.name = String(o, path, "name");
        layer.defaultWeight = Number(o, path, "weight", 1);
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) {
            Fail(path + "/weight", "must lie within 0 and 1");
            layer.defaultWeight = 1;
        }
        if (o.contains("mask")) layer.mask = ReadMask(o["mask"], path + "/mask");
        // Without states there is nothing for names to refer to, so "defaultState" and "anyState"
        // are not checked in that case.
        if (!o.contains("states") || !o["states"].is_array() || o["states"].empty())
            return Fail(path + "/states", "must be a non-empty array");
        const json& states = o["states"];
        // Names first, so transitions may point at states declared after them.
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string p = path + "/states/" + std::to_string(i);
            AnimatorState state;
            if (states[i].is_object()) state.name = String(states[i], p, "name");
            else Fail(p, "must be an object");
            state.hash = AnimatorHash::StringToHash(state.name);
            // Checked before the state is added, so it cannot match itself. Unnamed states are
            // skipped, as their error is already recorded.
            if (!state.name.empty() && layer.FindState(state.hash) >= 0)
                Fail(p + "/name", "state '" + state.name + "' appears twice in layer '" + layer.name + "'");
            // Added even when the entry is faulty: the second pass pairs states[i] with
            // layer.states[i], so both lists must keep the same length and order.
            layer.states.push_back(std::move(state));
        }
        // Second pass. ReadState gets a reference into layer.states together with the layer
        // itself, so nothing may be added to that vector during this loop, or the reference would
        // dangle.
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].is_object()) ReadState(states[i], path + "/states/" + std::to_string(i), c, layer, layer.states[i]);
        if (o.contains("defaultState")) {
            std::string name = String(o, path, "defaultState");
            // FindState may return -1, which must not stay in the layer as an index; it is put
            // back to 0, the first state, which is also the result when the key is absent.
            layer.defaultState = layer.FindState(AnimatorHash::StringToHash(name));
            if (layer.defaultState < 0) {
                if (!name.empty()) Fail(path + "/defaultState", "names no state of layer '" + layer.name + "': '" + name + "'");
                layer.defaultState = 0;
            }
        }
        if (o.contains("anyState")) ReadTransitions(o["anyState"], path + "/anyState", c, layer, true, layer.anyState);
    }

    void ReadState(const json& o, const std::string& path, const AnimatorController& c, const AnimatorLayer& layer,
                   AnimatorState& state) {
        // "name" is accepted here although it was already read in the first pass of ReadLayer.
        AllowOnly(o, path, {"name", "pose", "length", "loop", "speed", "speedParameter", "events", "transitions"});
        AnimationClip& clip = state.clip;
        clip.pose = String(o, path, "pose");
        // The pose is looked up once, at load time, and the result is kept in the clip next to its
        // name.
        clip.poseFunction = poses_.Find(clip.pose);
        if (!clip.pose.empty() && !clip.poseFunction) Fail(path + "/pose", "no pose named '" + clip.pose + "'");
        // Must be read before the events, whose times are checked against it. A rejected length
        // becomes 1, so an event at 1.5 is then reported as well.
        clip.length = Ranged(o, path, "length", 1, 0.01f, 60, "seconds of a clip, which waits for its end", true);
        clip.loop = Bool(o, path, "loop", false);
        state.speed = Ranged(o, path, "speed", 1, 0, 20, "a clip played faster skips its events' frames");
        if (o.contains("speedParameter")) {
            std::string name = String(o, path, "speedParameter");
            // The index is only valid for a float parameter; an unknown name and a parameter of
            // another type give the same message.
            state.speedParameter = c.FindParameter(AnimatorHash::StringToHash(name));
            if (!name.empty() && (state.speedParameter < 0 || c.parameters[state.speedParameter].type != AnimatorParameterType::Float))
                Fail(path + "/speedParameter", "names no float parameter: '" + name + "'");
        }
        if (o.contains("events")) ReadEvents(o["events"], path + "/events", clip);
        if (o.contains("transitions")) ReadTransitions(o["transitions"], path + "/transitions", c, layer, false, state.transitions);
    }

    // Expects clip.length to be set already. Both ends are allowed: in a clip of 2 seconds an
    // event may lie at 0 or at 2, but not at 2.1.
    void ReadEvents(const json& list, const std::string& path, AnimationClip& clip) {
        ForEachObject(list, path, [&](const json& o, const std::string& p) {
            AllowOnly(o, p, {"time", "function", "int", "float", "string"});
            AnimationEvent event;
            event.time = Number(o, p, "time", 0, true);
            if (event.time < 0 || event.time > clip.length)
                Fail(p + "/time", "must lie within the clip (0 to " + Format(clip.length) + " seconds)");
            event.function = String(o, p, "function");
            // Counts the argument keys present, even those with a value of the wrong kind. None is
            // fine and leaves the argument as constructed; more than one is an error, since the
            // event has room for a single argument.
            int arguments = 0;
            if (o.contains("int")) {
                ++arguments;
                // Tests how the number is written, not only its value: 1 is accepted and 1.0 is
                // not. "float" takes both.
                if (o["int"].is_number_integer()) event.argument = o["int"].get<int>();
                else Fail(p + "/int", "must be a whole number");
            }
            if (o.contains("float")) {
                ++arguments;
                event.argument = Number(o, p, "float", 0);
            }
            if (o.contains("string")) {
                ++arguments;
                // Read directly rather than through String, because an empty text is a valid
                // argument.
                if (o["string"].is_string()) event.argument = o["string"].get<std::string>();
                else Fail(p + "/string", "must be a text");
            }
            if (arguments > 1) Fail(p, "an event carries at most one of \"int\", \"float\" and \"string\"");
            clip.events.push_back(std::move(event));
        });
        // Establishes the time order that AnimationClip promises, whatever the order in the file.
        // The sort is stable, so events at the same time keep their file order: A at 0.5, B at 0.2
        // and C at 0.5 become B, A, C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // Serves both a state's own transitions and the layer's any-state list. It needs all state
    // names of the layer in place, as destinations are indices into layer.states.
    void ReadTransitions(const json& list, const std::string& path, const AnimatorController& c,
                         const AnimatorLayer& layer, bool anyState, std::vector<AnimatorTransition>& out) {
        ForEachObject(list, path, [&](const json& o, const std::string& p) {
            // The two kinds differ by one key each: "exitTime" belongs to a state's own
            // transitions, "canTransitionToSelf" to any-state ones.
            if (anyState) AllowOnly(o, p, {"to", "conditions", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
            else AllowOnly(o, p, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset"});
            AnimatorTransition t;
            std::string to = String(o, p, "to");
            t.destination = layer.FindState(AnimatorHash::StringToHash(to));
            if (!to.empty() && t.destination < 0) Fail(p + "/to", "names no state of layer '" + layer.name + "': '" + to + "'");
            if (o.contains("conditions")) ReadConditions(o["conditions"], p + "/conditions", c, t);
            // The presence of the key is what counts, not its value: an explicit "exitTime": 1
            // turns the exit time on, while leaving it out stores the same 1 but keeps it off.
            t.hasExitTime = o.contains("exitTime");
            // At 0 a transition back to its own state fires again at once, every frame.
            t.exitTime = Ranged(o, p, "exitTime", 1, 0.01f, 100, "the share of the clip played before leaving");
            t.duration = Ranged(o, p, "duration", 0, 0, 10, "a cross-fade that long never ends in a battle");
            // Only says how the duration is to be understood. The limit of 10 above applies to the
            // number as written, be it seconds or a fraction of the source state's length.
            t.fixedDuration = Bool(o, p, "fixedDuration", true);
            t.offset = Number(o, p, "offset", 0);
            if (t.offset < 0 || t.offset > 1) Fail(p + "/offset", "must lie within 0 and 1");
            t.canTransitionToSelf = Bool(o, p, "canTransitionToSelf", false);
            // Has to follow the reading of conditions and exit time. Conditions that
            // ReadConditions drops are not in the list, so a transition whose only condition names
            // an unknown parameter gets this message too.
            if (t.conditions.empty() && !t.hasExitTime)
                Fail(p, anyState ? "an any-state transition needs a condition" : "a transition needs a condition or an exit time");
            out.push_back(std::move(t));
        });
    }

    void ReadConditions(const json& list, const std::string& path, const AnimatorController& c, AnimatorTransition& t) {
        ForEachObject(list, path, [&](const json& o, const std::string& p) {
            AllowOnly(o, p, {"parameter", "mode", "value"});
            AnimatorCondition cond;
            std::string name = String(o, p, "parameter");
            cond.parameter = c.FindParameter(AnimatorHash::StringToHash(name));
            if (cond.parameter < 0) {
                if (!name.empty()) Fail(p + "/parameter", "names no parameter: '" + name + "'");
                // Leaves only the callback for this entry; the remaining conditions are still
                // read. Going on would index the parameters with -1.
                return;
            }
            AnimatorParameterType type = c.parameters[cond.parameter].type;
            std::string mode = o.contains("mode") ? String(o, p, "mode") : "if";
            bool fits = true;
            // Each branch sets the mode and also whether it suits the parameter's type: a trigger
            // takes only "if", a bool "if" or "ifNot", a float "greater" or "less". So "ifNot" on
            // a trigger is a known mode that does not fit, and is reported below.
            if (mode == "if") cond.mode = ConditionMode::If, fits = type != AnimatorParameterType::Float;
            else if (mode == "ifNot") cond.mode = ConditionMode::IfNot, fits = type == AnimatorParameterType::Bool;
            else if (mode == "greater") cond.mode = ConditionMode::Greater, fits = type == AnimatorParameterType::Float;
            else if (mode == "less") cond.mode = ConditionMode::Less, fits = type == AnimatorParameterType::Float;
            else if (!mode.empty()) {
                Fail(p + "/mode", "must be \"if\", \"ifNot\", \"greater\" or \"less\", not \"" + mode + "\"");
                return;
            }
            if (!fits) Fail(p + "/mode", "\"" + mode + "\" does not apply to parameter '" + name + "' of its type");
            // A comparison has no sensible default threshold, so "value" is required for it and
            // refused for the other modes, where it would have no effect.
            bool numeric = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
            if (numeric) cond.threshold = Number(o, p, "value", 0, true);
            else if (o.contains("value")) Fail(p + "/value", "only \"greater\" and \"less\" take a value");
            t.conditions.push_back(cond);
        });
    }

    // Splits at the slashes and puts segments made only of digits in brackets: "/layers/0/name"
    // gives an empty segment, which is skipped, then "layers", "[0]" and ".name", joined as
    // "layers[0].name". An empty pointer gives an empty path, which Fail takes as the whole
    // document.
    static std::string ReadablePath(const std::string& pointer) {
        std::string path;
        std::istringstream parts(pointer);
        for (std::string segment; std::getline(parts, segment, '/');) {
            if (segment.empty()) continue;
            const bool index = segment.find_first_not_of("0123456789") == std::string::npos;
            path += index ? "[" + segment + "]" : (path.empty() ? "" : ".") + segment;
        }
        return path;
    }

    // A stream drops trailing zeros, so limits read as "60" and "0.01"; std::to_string would print
    // "60.000000".
    static std::string Format(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const PoseLibrary& poses_;
    std::string_view file_;
    std::vector<std::string>& errors_;
    int failures_ = 0;
};

} // namespace

// Returns either a controller without any recorded failure or nullptr, never a partly filled one.
// It can also throw when the JSON library meets a value of an unexpected kind; LoadNamedFile
// catches that, a direct caller has to do so itself.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Parse(const json& document, std::string name,
                                                                    std::string_view fileName,
                                                                    std::vector<std::string>& errors) const {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    Reader reader(poses_, fileName, errors);
    reader.ReadController(document, *controller);
    if (reader.failures() > 0) return nullptr;
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadFile(const std::filesystem::path& path,
                                                                       std::vector<std::string>& errors) const {
    // Messages show the path just as the caller gave it.
    return LoadNamedFile(path, path.string(), errors);
}

// Returns nullptr on failure, with at least one line added to errors.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::LoadNamedFile(const std::filesystem::path& path,
                                                                            const std::string& displayName,
                                                                            std::vector<std::string>& errors) const {
    std::error_code ec;
    std::ifstream in(path);
    // Opening a folder as a stream succeeds on some platforms, hence the second test. The overload
    // with an error code reports a failure as false instead of throwing.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        errors.push_back(displayName + ": cannot be read as a file");
        return nullptr;
    }
    json document;
    try {
        document = json::parse(in);
    } catch (const json::exception& e) { // a syntax error, or a number past a double's range
        errors.push_back(displayName + ": is not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    try {
        // The controller is named after the file without its extension, so "zombie.json" gives
        // "zombie".
        return Parse(document, path.stem().string(), displayName, errors);
    } catch (const std::exception& e) { // a check that read a value before testing its kind
        errors.push_back(displayName + ": cannot be read (" + e.what() + ")");
    }
    return nullptr;
}

std::vector<std::shared_ptr<AnimatorController>> AnimatorControllerLoader::LoadDirectory(
    const std::filesystem::path& folder, std::vector<std::string>& errors) const {
    std::vector<std::shared_ptr<AnimatorController>> loaded;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder.string() + ": is not a folder");
        return loaded;
    }
    std::vector<std::filesystem::path> files;
    // The extension is compared exactly, so a file ending in ".JSON" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path()); // LoadFile refuses non-files
    // A directory iterator promises no order; sorting makes the order of controllers and of
    // messages the same on every run.
    std::sort(files.begin(), files.end());
    // A file that fails returns nullptr and is skipped, having left its messages in errors; the
    // others still load. An empty result can therefore mean an empty folder or a folder of faulty
    // files, and only errors tells them apart.
    for (const auto& file : files)
        if (auto controller = LoadNamedFile(file, (folder.filename() / file.filename()).string(), errors))
            loaded.push_back(std::move(controller));
    return loaded;
}

} // namespace engine
