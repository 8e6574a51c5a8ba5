#pragma once
// Reads animation controllers from JSON. Every problem is reported as one line naming the file, the
// JSON path and the reason ("zombie.json: /layers/0/states/2/pose: no pose named 'rnu'"), and a
// file with any problem yields no controller.
//
// File format (content/animators/NAME.json; the controller is called NAME):
//   { "parameters": [ { "name": "Run", "type": "trigger" },
//                     { "name": "IsRun", "type": "bool", "default": false },
//                     { "name": "Speed", "type": "float", "default": 1 } ],
//     "layers": [ {
//       "name": "Base", "weight": 1, "mask": ["RightUpperArm", ...], "defaultState": "Idle",
//       "states": [ {
//         "name": "Idle", "pose": "idle", "length": 2.0, "loop": true,
//         "speed": 1, "speedParameter": "Speed",
//         "events": [ { "time": 0.5, "function": "Step", "int": 1 } ],   // time in clip seconds
//         "transitions": [ { "to": "Run", "conditions": [ { "parameter": "Run", "mode": "if" } ],
//                            "duration": 0.1, "fixedDuration": true, "exitTime": 0.9, "offset": 0 } ] } ],
//       "anyState": [ { "to": "Die", "conditions": [...], "duration": 0.1, "canTransitionToSelf": false } ] } ] }
// Optional keys and their defaults: default 0/false, weight 1, mask all joints, defaultState the first
// state, loop false, speed 1, events and transitions none, condition mode "if", duration 0,
// fixedDuration true, offset 0; a transition has exit time only when "exitTime" is given. Condition
// modes: "if" (trigger set or bool true), "ifNot" (bool false), "greater" and "less" (float, "value").
// A transition needs a condition or an exit time. Unknown keys are errors (they are usually typos).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorControllerLoader {
public:
    explicit AnimatorControllerLoader(const PoseLibrary& poses) : poses_(poses) {}

    // `fileName` names the source in messages; `name` becomes the controller's name.
    std::shared_ptr<AnimatorController> Parse(const nlohmann::json& document, std::string name,
                                              std::string_view fileName, std::vector<std::string>& errors) const;
    std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& path,
                                                 std::vector<std::string>& errors) const;
    // Every *.json file of the folder, in name order; files with errors are left out. Errors name a
    // file by the folder's name and its own ("animators/Zombie.json").
    std::vector<std::shared_ptr<AnimatorController>> LoadDirectory(const std::filesystem::path& folder,
                                                                   std::vector<std::string>& errors) const;
    // LoadFile with the file named `displayName` in messages.
    std::shared_ptr<AnimatorController> LoadNamedFile(const std::filesystem::path& path, const std::string& displayName,
                                                      std::vector<std::string>& errors) const;

private:
    const PoseLibrary& poses_;
};

} // namespace engine
