/*
 * Checks that controller JSON is turned into indexed, hashed data or into error lines that name
 * the faulty element. WithState builds a document around one state under test; its text goes
 * straight to Parse, through ErrorsOf for the table of rejected documents, or into files on disk
 * for LoadDirectory. Parse and LoadDirectory report through a vector of strings that the caller
 * owns, so a test reads that vector beside the returned controllers. The expected error paths lean
 * on WithState's layout: the state under test is states[1] of layers[0].
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorHash.h"
#include "support/TempFolder.h"

using engine::AnimatorControllerLoader;
using engine::PoseLibrary;

namespace {

// Runs one document through Parse with a fresh pose library and hands back what it reported. The
// text has to be well-formed JSON, because json::parse throws on a syntax error before the loader
// sees anything; broken syntax is covered by the folder test. The fixed "z.json" is the prefix
// that the table test expects.
std::vector<std::string> ErrorsOf(const std::string& text) {
    PoseLibrary poses;
    AnimatorControllerLoader loader(poses);
    std::vector<std::string> errors;
    auto controller = loader.Parse(nlohmann::json::parse(text), "z", "z.json", errors);
    if (!errors.empty()) {
        // EXPECT rather than ASSERT: a fatal assertion returns void, which does not compile in a
        // function that returns a value.
        EXPECT_EQ(controller, nullptr) << "a file with errors yields no controller";
    }
    return errors;
}

// A valid one-layer controller with `state` as its second state's body and `extra` added to the layer.
std::string WithState(const std::string& state, const std::string& extra = "") {
    // Both arguments are pasted in as raw text. `state` follows a comma, so it starts with a key
    // and must not be empty, while `extra` follows the closing bracket of the states and has to
    // bring its own comma, as in `, "weight": 1.5`. The order fixes the indices that the tests
    // rely on: Go 0, Fast 1 and Speed 2 for parameters, Idle 0 and S 1 for states.
    return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fast", "type": "bool"},
                              {"name": "Speed", "type": "float"}],
              "layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "idle", "length": 1},
                          {"name": "S", )" + state + "}]" + extra + "}]}";
}

} // namespace

// One document refers to states, parameters, a pose and a joint by name; the checks follow these
// references to the index, function or bit they became.
TEST(AnimatorControllerLoader, ResolvesNamesToIndicesAndHashes) {
    PoseLibrary poses;
    AnimatorControllerLoader loader(poses);
    std::vector<std::string> errors;
    auto c = loader.Parse(nlohmann::json::parse(WithState(
                              R"("pose": "run", "length": 0.5, "loop": true, "speedParameter": "Speed",
                                 "events": [{"time": 0.4, "function": "B"}, {"time": 0.1, "function": "A", "string": "x"}],
                                 "transitions": [{"to": "Idle", "conditions": [{"parameter": "Fast", "mode": "ifNot"}],
                                                  "duration": 0.2, "fixedDuration": false, "exitTime": 0.5}])",
                              R"(, "defaultState": "S", "mask": ["Head"], "anyState": [{"to": "Idle", "conditions": [{"parameter": "Go"}]}])")),
                          "zombie", "zombie.json", errors);
    // errors.front() is evaluated only when the assertion fails, so the empty vector of a good
    // parse is never read.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "zombie");
    const auto& layer = c->layers[0];
    // S is the second state, so index 1 also shows that the default is not simply the first state.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.mask, 1u << engine::JointIndex(engine::Joint::Head));
    const auto& s = layer.states[1];
    EXPECT_EQ(s.hash, engine::AnimatorHash::StringToHash("S"));
    // Looked up in the same library that the loader was given, since the clip holds the pose
    // function found there.
    EXPECT_EQ(s.clip.poseFunction, poses.Find("run"));
    EXPECT_EQ(s.speedParameter, 2);
    ASSERT_EQ(s.clip.events.size(), 2u);
    // The document lists B at 0.4 before A at 0.1, so A in front proves the sort, and its string
    // argument must have moved along with it.
    EXPECT_EQ(s.clip.events[0].function, "A") << "events are sorted by time";
    EXPECT_EQ(std::get<std::string>(s.clip.events[0].argument), "x");
    const auto& t = s.transitions[0];
    EXPECT_EQ(t.destination, 0);
    // Giving an exitTime is what turns this flag on; the document has no separate key for it.
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FALSE(t.fixedDuration);
    EXPECT_EQ(t.conditions[0].parameter, 1);
    // This condition names no mode; for the trigger Go it defaults to If.
    EXPECT_EQ(layer.anyState[0].conditions[0].mode, engine::ConditionMode::If);
}

// Pairs faulty documents with the start of a line they must produce. Matching only the start
// leaves the rest of a message free to change, while the path and the first words of the reason
// stay fixed.
TEST(AnimatorControllerLoader, ReportsEachProblemWithItsJsonPathAndReason) {
    struct Case {
        std::string document;
        std::string expected; // the start of one error line after "z.json: "
    };
    // Paths count from zero and go down to the element or key at fault. Take the event at time 2
    // in a clip of length 1: it is the first event of S, so the line starts with
    // layers[0].states[1].events[0].time. A fault of the event as a whole, such as carrying both
    // an int and a float, stops at events[0], and a document that is no object has no path at all.
    const std::vector<Case> cases = {
        {R"([])", "must be an object"},
        {R"({"parameters": []})", "layers: is missing"},
        {R"({"layers": [], "extra": 1})", "extra: unknown key"},
        {R"({"parameters": [{"name": "A", "type": "int"}], "layers": []})", "parameters[0].type: must be \"trigger\", \"bool\" or \"float\""},
        {R"({"parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "float"}], "layers": []})", "parameters[1].name: parameter 'A' appears twice"},
        {WithState(R"("pose": "rnu", "length": 1)"), "layers[0].states[1].pose: no pose named 'rnu'"},
        {WithState(R"("pose": "run")"), "layers[0].states[1].length: is missing"},
        {WithState(R"("pose": "run", "length": 0)"), "layers[0].states[1].length: must be above 0 seconds"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "pose": "idle", "length": 1},
                                                     {"name": "Idle", "pose": "walk", "length": 1}]}]})",
         "layers[0].states[1].name: state 'Idle' appears twice in layer 'Base'"},
        {WithState(R"("pose": "run", "length": 1, "events": [{"time": 2, "function": "F"}])"),
         "layers[0].states[1].events[0].time: must lie within the clip (0 to 1 seconds)"},
        {WithState(R"("pose": "run", "length": 1, "events": [{"time": 0, "function": "F", "int": 1, "float": 2}])"),
         "layers[0].states[1].events[0]: an event carries at most one"},
        {WithState(R"("pose": "run", "length": 1, "transitions": [{"to": "Nowhere", "exitTime": 1}])"),
         "layers[0].states[1].transitions[0].to: names no state of layer 'Base': 'Nowhere'"},
        {WithState(R"("pose": "run", "length": 1, "transitions": [{"to": "Idle"}])"),
         "layers[0].states[1].transitions[0]: a transition needs a condition or an exit time"},
        {WithState(R"("pose": "run", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Gone"}]}])"),
         "layers[0].states[1].transitions[0].conditions[0].parameter: names no parameter: 'Gone'"},
        {WithState(R"("pose": "run", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}])"),
         "layers[0].states[1].transitions[0].conditions[0].mode: \"ifNot\" does not apply"},
        {WithState(R"("pose": "run", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "greater"}]}])"),
         "layers[0].states[1].transitions[0].conditions[0].value: is missing"},
        {WithState(R"("pose": "run", "length": 1, "speedParameter": "Fast")"), "layers[0].states[1].speedParameter: names no float parameter"},
        {WithState(R"("pose": "run", "length": 1)", R"(, "defaultState": "Nope")"), "layers[0].defaultState: names no state"},
        {WithState(R"("pose": "run", "length": 1)", R"(, "mask": ["Tail"])"), "layers[0].mask[0]: names no joint"},
        {WithState(R"("pose": "run", "length": 1)", R"(, "weight": 1.5)"), "layers[0].weight: must lie within 0 and 1"},
        {WithState(R"("pose": "run", "length": 1)", R"(, "anyState": [{"to": "S", "exitTime": 1}])"), "layers[0].anyState[0].exitTime: unknown key"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = ErrorsOf(c.document);
        bool found = false;
        // rfind with position 0 can match only at the start, so this is a prefix test. One
        // matching line is enough, whatever other problems the document reports and in whatever
        // order.
        for (const auto& e : errors) found |= e.rfind("z.json: " + c.expected, 0) == 0;
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\" for " << c.document << "\n got: "
                           << (errors.empty() ? std::string("no error") : errors.front());
    }
}

// Puts a good controller, a truncated one and a text file side by side. One controller and one
// error must come back, so the text file is neither loaded nor reported.
TEST(AnimatorControllerLoader, LoadsAFolderKeepingGoodFilesAndNamingBadOnes) {
    namespace fs = std::filesystem;
    const TempFolder temp("animators");
    const fs::path dir = temp / "animators";
    fs::create_directories(dir);
    // Each stream is a temporary that flushes and closes at the end of its statement, so the files
    // are complete before LoadDirectory reads them.
    std::ofstream(dir / "good.json") << WithState(R"("pose": "walk", "length": 1)");
    std::ofstream(dir / "broken.json") << "{ \"layers\": [";
    std::ofstream(dir / "notes.txt") << "not a controller";

    PoseLibrary poses;
    AnimatorControllerLoader loader(poses);
    std::vector<std::string> errors;
    auto loaded = loader.LoadDirectory(dir, errors);
    ASSERT_EQ(loaded.size(), 1u);
    // The controller takes its name from the file name without the extension.
    EXPECT_EQ(loaded[0]->name, "good");
    ASSERT_EQ(errors.size(), 1u);
    // The line starts with the folder's own name and the file, not with the full path of the
    // temporary directory.
    EXPECT_EQ(errors[0].rfind("animators/broken.json: is not valid JSON", 0), 0u) << errors[0];

    // Cleared so that the count below covers the second call alone.
    errors.clear();
    loader.LoadDirectory(dir / "missing", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is not a folder"), std::string::npos);
}
