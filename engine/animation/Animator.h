#pragma once
// Plays an AnimatorController on a game object: parameters, layers of states, transitions,
// cross-fades, animation events and the procedural pose of the moment.
//
// Contract:
// - Parameters, states and layers are addressed by AnimatorHash ids (string overloads hash for
//   you). Unknown names and wrong parameter kinds are logged once per animator and ignored.
// - Every frame, in the engine's Animation phase (after Update and routines, game time), each
//   layer: unless it is cross-fading, takes the first transition that holds (the layer's any-state
//   transitions first, then the current state's own, in file order; an exit time counts as reached
//   once the state's clock has passed it); then advances its state (and the state it fades into) by
//   deltaTime × speeds, and finishes a cross-fade whose time is up. A transition consumes the
//   triggers of its conditions; triggers no transition used stay set. So a trigger set in Update
//   switches the state that same frame, the new state's clock starts in that frame, and a state
//   left without a fade fires no more events.
// - Animation events fire when a clip's clock passes their time (each loop for looping clips; an
//   event at the exact start fires in the state's first step), on every layer whatever its weight,
//   and for both states of a cross-fade. They are delivered after all layers advanced, in layer
//   order, as GameObject::SendMessage(function, argument); delivery stops if a handler disables or
//   destroys the animator. An event that no component receives is logged once.
// - Enabling the animator (again) puts every layer back in its default state and every parameter at
//   its default, as a freshly spawned character expects.
// - Play, CrossFade and CrossFadeInFixedTime act at once; layer -1 means the first layer that has
//   the state. A new cross-fade while one runs completes the running one first.
// Needs an AnimationSystem added to the engine before the animator is enabled.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Pose.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash::StringToHash(name); }

    // A controller of the AnimationSystem's library by name (logged error and false if none), or
    // one given directly. Either way every layer starts over in its default state.
    bool SetController(std::string_view controllerName);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // --- parameters ---
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    // True while the trigger is set and not yet consumed.
    bool IsTriggerSet(int id) const;

    // --- states ---
    void Play(int stateId, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Cross-fade over a fraction of the current state's length, the target starting at a normalised time.
    void CrossFade(int stateId, float normalizedTransitionDuration, int layer = -1, float normalizedTimeOffset = 0);
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1, float normalizedTimeOffset = 0);
    // Cross-fade over seconds, the target starting at a time in seconds.
    void CrossFadeInFixedTime(int stateId, float seconds, int layer = -1, float fixedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedTimeOffset = 0);

    // The state a layer is in (the source while it cross-fades), the one it fades into (empty when
    // none), and whether it fades.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // --- layers ---
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const; // -1 when none
    void SetLayerWeight(int layer, float weight);        // clamped to [0, 1]; layer 0 always counts fully
    float GetLayerWeight(int layer) const;

    // Multiplies every state's speed (0 holds the animation; events and clocks stop).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // The blended pose of this frame (computed on first request after the animator advanced).
    const Pose& pose() const;
    // Asks the cache for what pose() reads and writes of this animator, ahead of the call.
    void AskAheadForPose() const;

    // Advances by `deltaTime` seconds and delivers the events passed. The AnimationSystem calls it
    // once per frame; tests and benchmarks may call it directly.
    void Evaluate(float deltaTime);
    // Back to the default states and parameter values.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct LayerRuntime {
        int state = 0;
        double time = 0;        // normalised
        double prevTime = 0;
        bool fresh = true;      // no step since the state was entered
        int next = -1;          // state faded into, or -1
        double nextTime = 0;
        bool nextFresh = true;
        double fadeElapsed = 0;  // seconds, summed in double so 60 steps of 1/60 s make a whole second
        double fadeDuration = 0;
        float weight = 1;
    };

    void AdvanceLayer(std::size_t index, float deltaTime);
    double Advance(const AnimatorState& state, double& time, bool& fresh, float deltaTime);
    void CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart);
    void CheckTransitions(std::size_t index);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state, const LayerRuntime& layer) const;
    void TakeTransition(std::size_t index, const AnimatorTransition& transition);
    void BeginFade(std::size_t layer, int state, double normalizedOffset, float seconds);
    void DeliverEvents();
    float StateRate(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    void SamplePose(std::size_t layer, Pose& out) const;

    int ParameterIndex(int id, AnimatorParameterType type, std::string_view name) const;
    int ResolveLayer(int stateId, int layer, std::string_view name) const;
    bool ValidLayer(int layer) const;
    enum class Warning { NoController, Parameter, State, Layer, Event };
    void WarnOnce(Warning kind, int key, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerRuntime> layers_;
    std::vector<const AnimationEvent*> pending_;
    mutable std::vector<std::pair<Warning, int>> warned_;
    mutable Pose pose_;
    mutable bool poseDirty_ = true;
    float speed_ = 1;
    int systemSlot_ = -1;
};

} // namespace engine
