#pragma once
// An animation controller as data: parameters, layers of states with clips, and the transitions
// between them. Loaded from content/animators/*.json by AnimatorControllerLoader and shared
// (read-only) by every Animator that uses it; the per-object state lives in the Animator.
//
// Names are also kept as AnimatorHash ids, which is how game code addresses them. Indices between
// the pieces (a condition's parameter, a transition's target) are resolved by the loader.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/PoseLibrary.h"
#include "engine/scene/Message.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

// A call of a method by name on the animated object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;          // seconds from the clip's start, within [0, length]
    std::string function;    // message name (GameObject::SendMessage)
    MessageArg argument;
};

struct AnimationClip {
    std::string pose;              // name in the PoseLibrary
    PoseFunction poseFunction = nullptr;
    float length = 1;              // seconds at speed 1; always > 0
    bool loop = false;
    std::vector<AnimationEvent> events; // sorted by time
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;    // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;   // Greater and Less
};

struct AnimatorTransition {
    int destination = -1;          // state index in the same layer
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1;            // normalised time of the source state
    float duration = 0;            // cross-fade length
    bool fixedDuration = true;     // true: seconds; false: a fraction of the source state's length
    float offset = 0;              // normalised time the destination starts at
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    AnimationClip clip;
    float speed = 1;
    int speedParameter = -1;       // float parameter multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions; // checked in order
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;       // the base layer (index 0) always counts fully
    unsigned mask = Pose::kAllJoints; // joints this layer poses
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; // checked before the current state's own

    int FindState(int hash) const;
};

struct AnimatorController {
    std::string name; // the file's stem: content/animators/zombie.json is "zombie"
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(int hash) const;
    int FindLayer(std::string_view layerName) const;
};

} // namespace engine
