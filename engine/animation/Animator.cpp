/*
 * Each layer of an animator keeps a normalised clock for its state and, during a cross-fade, a
 * second one for the state it fades into. Evaluate moves these clocks once per step: it looks for
 * a transition, advances, gathers the animation events passed, and only then sends them. Setters
 * write into values_, which the next step's transitions read, while Play and the cross-fades
 * change a layer at once through BeginFade. Whatever moves a clock, a state or a weight marks the
 * pose dirty, and pose() rebuilds it on request. values_ and layers_ run parallel to the
 * controller's parameters and layers, so an index found in one is used in the other.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// A huge frame step must not fire a short looping clip's events thousands of times.
constexpr int kMaxLoopsPerStep = 4;

// Maps a state's running clock to the 0 to 1 range a pose function is given. A looping clock at
// 2.25 gives 0.25, and one running backwards at -0.25 gives 0.75 because floor rounds down; a clip
// that does not loop holds its last pose, so 1.3 gives 1.
double Phase(const AnimationClip& clip, double time) {
    if (clip.loop) return time - std::floor(time);
    return std::clamp(time, 0.0, 1.0);
}
} // namespace

// --- controller ---

bool Animator::SetController(std::string_view controllerName) {
    AnimationSystem* system = AnimationSystem::Current();
    auto found = system ? system->FindController(controllerName) : nullptr;
    // A missing system and an unknown name end the same way, and the controller already in use
    // stays untouched.
    if (!found) {
        Log::Error("Animator on '" + name() + "': there is no animation controller named '" + std::string(controllerName) + "'");
        return false;
    }
    SetController(std::move(found));
    return true;
}

// Accepts null: the animator is then left without parameters or layers, Evaluate does nothing and
// pose() returns a default pose.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Warnings are remembered per controller, so the same id may be reported again for the new
    // one. Rebind does not clear them, which keeps an animator that is often re-enabled from
    // repeating itself.
    warned_.clear();
    // Room for the events of an ordinary step (each layer's state and the one it fades into passing
    // every event of their clips), taken now so that the first events of a life need no heap.
    std::size_t events = 0;
    if (controller_)
        for (const AnimatorLayer& layer : controller_->layers) {
            std::size_t most = 0;
            for (const AnimatorState& state : layer.states) most = std::max(most, state.clip.events.size());
            // Twice the largest event count covers a state and its fade target: layers whose
            // fullest states have 3 and 1 events reserve 6 + 2 = 8 entries. A step that passes
            // several loops may still grow the list.
            events += 2 * most;
        }
    pending_.reserve(events);
    // Must follow the assignment of controller_, since the values and layers are rebuilt from it.
    Rebind();
}

// Rebuilds values_ and layers_ entry by entry in the controller's order; that parallel order is
// what makes parameter and layer indices valid. It drops running fades and set triggers too. It
// resizes layers_, so no reference to a layer may be held across a call.
void Animator::Rebind() {
    values_.clear();
    layers_.clear();
    poseDirty_ = true;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerRuntime layer;
        layer.state = l.defaultState;
        layer.weight = l.defaultWeight;
        layers_.push_back(layer);
    }
}

// Rebinds before registering, so the first evaluation starts from defaults. With no system the
// animator is bound but not registered.
void Animator::OnEnable() {
    Rebind();
    if (AnimationSystem* system = AnimationSystem::Current()) system->Register(this);
}

void Animator::OnDisable() {
    // The system may already be gone while the engine shuts down.
    if (AnimationSystem* system = AnimationSystem::Current()) system->Unregister(this);
    // Reset only after Unregister, which finds the entry through this slot. Register ignores an
    // animator whose slot is 0 or more, so without the reset it could not be enabled again.
    systemSlot_ = -1;
}

// --- parameters ---

void Animator::WarnOnce(Warning kind, int key, const std::string& text) const {
    // The kind is part of the entry because the same number can be a parameter id, a layer index
    // or an event hash.
    const std::pair<Warning, int> entry{kind, key};
    if (std::find(warned_.begin(), warned_.end(), entry) != warned_.end()) return;
    warned_.push_back(entry);
    Log::Warning("Animator on '" + (gameObject() ? name() : std::string("?")) + "': " + text);
}

// Turns an id into an index into values_, or -1 after a warning; setters then do nothing and
// getters return false or 0. A missing parameter and one of the wrong kind share one warning
// entry, so each id is reported once, with whichever problem came first.
int Animator::ParameterIndex(int id, AnimatorParameterType type, std::string_view paramName) const {
    // The label is only built for a warning: parameters are set every frame.
    auto label = [&] { return paramName.empty() ? "with id " + std::to_string(id) : "'" + std::string(paramName) + "'"; };
    if (!controller_) {
        WarnOnce(Warning::NoController, 0, "it has no animation controller");
        return -1;
    }
    int index = controller_->FindParameter(id);
    if (index < 0) {
        WarnOnce(Warning::Parameter, id, "parameter " + label() + " does not exist in controller '" + controller_->name + "'");
        return -1;
    }
    if (controller_->parameters[index].type != type) {
        WarnOnce(Warning::Parameter, id, "parameter " + label() + " of controller '" + controller_->name + "' is of another kind");
        return -1;
    }
    return index;
}

// Triggers, bools and floats share the float vector values_; a trigger is 1 while set and 0 once
// reset or consumed. Setting it twice before a transition uses it still counts as once.
void Animator::SetTrigger(int id) {
    if (int i = ParameterIndex(id, AnimatorParameterType::Trigger, {}); i >= 0) values_[i] = 1;
}
void Animator::SetTrigger(std::string_view n) {
    if (int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Trigger, n); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(int id) {
    if (int i = ParameterIndex(id, AnimatorParameterType::Trigger, {}); i >= 0) values_[i] = 0;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Trigger, n); i >= 0) values_[i] = 0;
}
bool Animator::IsTriggerSet(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Trigger, {});
    return i >= 0 && values_[i] != 0;
}
void Animator::SetBool(int id, bool value) {
    if (int i = ParameterIndex(id, AnimatorParameterType::Bool, {}); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Bool, n); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Bool, {});
    return i >= 0 && values_[i] != 0;
}
bool Animator::GetBool(std::string_view n) const {
    int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Bool, n);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(int id, float value) {
    if (int i = ParameterIndex(id, AnimatorParameterType::Float, {}); i >= 0) values_[i] = value;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Float, n); i >= 0) values_[i] = value;
}
float Animator::GetFloat(int id) const {
    int i = ParameterIndex(id, AnimatorParameterType::Float, {});
    return i >= 0 ? values_[i] : 0.0f;
}
float Animator::GetFloat(std::string_view n) const {
    int i = ParameterIndex(StringToHash(n), AnimatorParameterType::Float, n);
    return i >= 0 ? values_[i] : 0.0f;
}

// --- states ---

bool Animator::ValidLayer(int layer) const { return layer >= 0 && layer < static_cast<int>(layers_.size()); }

// Finds the layer that holds the state, or returns -1 after a warning. A negative layer searches
// from layer 0 up; a given layer is the only one tried. After a result of 0 or more, FindState on
// that layer succeeds, which the callers rely on.
int Animator::ResolveLayer(int stateId, int layer, std::string_view stateName) const {
    auto label = [&] { return stateName.empty() ? "with id " + std::to_string(stateId) : "'" + std::string(stateName) + "'"; };
    if (!controller_) {
        WarnOnce(Warning::NoController, 0, "it has no animation controller");
        return -1;
    }
    if (layer < 0) {
        for (std::size_t i = 0; i < controller_->layers.size(); ++i)
            if (controller_->layers[i].FindState(stateId) >= 0) return static_cast<int>(i);
    } else if (ValidLayer(layer) && controller_->layers[layer].FindState(stateId) >= 0) {
        return layer;
    }
    // The layer is mixed into the key so that the same state asked for in two different layers is
    // reported for each.
    WarnOnce(Warning::State, stateId ^ (layer * 7919), "state " + label() + " not found in layer " + std::to_string(layer) +
                                           " of controller '" + controller_->name + "'");
    return -1;
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
    int l = ResolveLayer(stateId, layer, {});
    // A fade of 0 seconds makes BeginFade switch on the spot.
    if (l >= 0) BeginFade(l, controller_->layers[l].FindState(stateId), normalizedTime, 0);
}
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int id = StringToHash(state);
    int l = ResolveLayer(id, layer, state);
    if (l >= 0) BeginFade(l, controller_->layers[l].FindState(id), normalizedTime, 0);
}

void Animator::CrossFade(int stateId, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    int l = ResolveLayer(stateId, layer, {});
    if (l < 0) return;
    // Read before BeginFade, which may finish a running fade and change the state. The length is
    // that of the layer's state at the time of the call, the source if it is fading: 0.25 of a 2 s
    // clip fades for 0.5 s.
    const AnimatorState& current = controller_->layers[l].states[layers_[l].state];
    BeginFade(l, controller_->layers[l].FindState(stateId), normalizedTimeOffset,
              normalizedTransitionDuration * current.clip.length);
}
void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    int id = StringToHash(state);
    // Resolving here first lets a warning show the state's name; the id overload then resolves
    // again and could only report the number.
    if (ResolveLayer(id, layer, state) >= 0) CrossFade(id, normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateId, float seconds, int layer, float fixedTimeOffset) {
    int l = ResolveLayer(stateId, layer, {});
    if (l < 0) return;
    int target = controller_->layers[l].FindState(stateId);
    // The offset is in seconds but the clock is normalised by the target's clip: 0.5 s into a 2 s
    // clip starts at 0.25.
    BeginFade(l, target, fixedTimeOffset / controller_->layers[l].states[target].clip.length, seconds);
}
void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedTimeOffset) {
    int id = StringToHash(state);
    if (ResolveLayer(id, layer, state) >= 0) CrossFadeInFixedTime(id, seconds, layer, fixedTimeOffset);
}

// The one place where a layer changes state by request or transition. With no duration the state
// is replaced; otherwise the old state stays current and the new one runs beside it in next until
// AdvanceLayer finishes the fade.
void Animator::BeginFade(std::size_t index, int state, double normalizedOffset, float seconds) {
    LayerRuntime& l = layers_[index];
    if (l.next >= 0) { // complete the running fade first
        l.state = l.next;
        // The former target goes on from its own clock. An equal prevTime means no exit time
        // counts as just crossed.
        l.time = l.prevTime = l.nextTime;
        l.fresh = l.nextFresh;
        l.next = -1;
    }
    poseDirty_ = true;
    if (seconds <= 0) {
        l.state = state;
        l.time = l.prevTime = normalizedOffset;
        // Lets an event exactly at the starting offset fire in the first step that moves the
        // clock.
        l.fresh = true;
        return;
    }
    l.next = state;
    l.nextTime = normalizedOffset;
    l.nextFresh = true;
    l.fadeElapsed = 0;
    l.fadeDuration = seconds;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    AnimatorStateInfo info;
    // A negative state is how GetNextAnimatorStateInfo reports that no fade is running; the result
    // is then a default info.
    if (!controller_ || !ValidLayer(layer) || state < 0) return info;
    const AnimatorState& s = controller_->layers[layer].states[state];
    info.shortNameHash = s.hash;
    info.normalizedTime = static_cast<float>(time);
    info.speed = StateRate(s);
    // Only the state's own speed shortens the length, not the animator's speed or a speed
    // parameter: a 1 s clip at speed 2 reports 0.5 s. The lower bound avoids dividing by zero for
    // a state of speed 0.
    info.length = s.clip.length / std::max(std::abs(s.speed), 1e-6f);
    info.loop = s.clip.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    return InfoOf(layer, layers_[layer].state, layers_[layer].time);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    return InfoOf(layer, layers_[layer].next, layers_[layer].nextTime);
}
bool Animator::IsInTransition(int layer) const { return ValidLayer(layer) && layers_[layer].next >= 0; }

// --- layers ---

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer)) {
        WarnOnce(Warning::Layer, layer, "layer " + std::to_string(layer) + " does not exist");
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
    poseDirty_ = true;
}
float Animator::GetLayerWeight(int layer) const { return ValidLayer(layer) ? layers_[layer].weight : 0.0f; }

// --- evaluation ---

float Animator::StateRate(const AnimatorState& state) const {
    float rate = state.speed * speed_;
    if (state.speedParameter >= 0) rate *= values_[state.speedParameter];
    return rate;
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    auto keep = controller_; // an event handler may change the controller; the events stay valid
    pending_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // A layer that is fading takes no transition until the fade is over. Layers run in order,
        // so a trigger consumed by one layer is already cleared when the next is checked.
        if (layers_[i].next < 0) CheckTransitions(i);
        AdvanceLayer(i, deltaTime);
    }
    poseDirty_ = true;
    // Comes after the loop because a handler may call Play, Rebind or SetController, which change
    // or rebuild the layers being walked.
    DeliverEvents();
}

double Animator::Advance(const AnimatorState& state, double& time, bool& fresh, float deltaTime) {
    double before = time;
    // Seconds become a share of the clip: 0.1 s at rate 2 on a 0.5 s clip adds 0.4. The clip
    // length must not be 0.
    time += static_cast<double>(deltaTime) * StateRate(state) / state.clip.length;
    // Only the lower end is held. Going forward the clock runs past 1, which lets exit times of 1
    // or more be reached; Phase does the clamping for the pose.
    if (!state.clip.loop && time < 0) time = 0;
    CollectEvents(state.clip, before, time, fresh);
    // While the rate is 0 the state stays fresh, so its start event still fires once the clock
    // first moves.
    if (time != before) fresh = false;
    return before;
}

// Advances the current state and, during a fade, its target, so both contribute events. When the
// fade is over, the target's clock becomes the layer's clock without a jump.
void Animator::AdvanceLayer(std::size_t index, float deltaTime) {
    LayerRuntime& l = layers_[index];
    const AnimatorLayer& def = controller_->layers[index];
    l.prevTime = Advance(def.states[l.state], l.time, l.fresh, deltaTime);
    if (l.next < 0) return;
    double nextBefore = Advance(def.states[l.next], l.nextTime, l.nextFresh, deltaTime);
    l.fadeElapsed += deltaTime;
    if (l.fadeElapsed + 1e-6 >= l.fadeDuration) { // frame times in float must not leave a sliver
        l.state = l.next;
        l.time = l.nextTime;
        // Keeps the target's step of this frame, so the next CheckTransitions still sees an exit
        // time crossed in it.
        l.prevTime = nextBefore;
        l.fresh = l.nextFresh;
        l.next = -1;
    }
}

// Queues the events lying between two clock values. The range leaves out one end because
// neighbouring steps share a bound: with steps 0.2 to 0.5 and 0.5 to 0.8, an event at 0.5 fires in
// the first only.
void Animator::CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart) {
    if (clip.events.empty() || from == to) return;
    const bool forward = to > from;
    const double lo = forward ? from : to, hi = forward ? to : from;
    // Forward: times in (from, to], or [from, to] on a state's first step. Backward: [to, from).
    auto passes = [&](double t) {
        if (forward) return (t > lo || (includeStart && t == lo)) && t <= hi;
        return t >= lo && t < hi;
    };
    const double length = clip.length;
    if (!clip.loop) {
        for (const auto& e : clip.events)
            if (passes(e.time / length)) pending_.push_back(&e);
        return;
    }
    // Each pass k places the clip's events at k plus their share of the length. From 0.9 to 1.1
    // the passes are 0 and 1, and an event at 0.05 is tried at 0.05 and 1.05, of which the second
    // fires. Beyond the cap events are dropped, but the clock keeps its full step.
    double first = std::floor(lo), last = std::min(std::floor(hi), first + kMaxLoopsPerStep);
    for (double k = first; k <= last; k += 1)
        for (const auto& e : clip.events)
            if (passes(k + e.time / length)) pending_.push_back(&e);
}

// All conditions must hold, and an empty list does, so a transition can depend on its exit time
// alone. A value equal to the threshold satisfies neither Greater nor Less.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = values_[c.parameter];
        switch (c.mode) {
        case ConditionMode::If: if (v == 0) return false; break;
        case ConditionMode::IfNot: if (v != 0) return false; break;
        case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
        case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& state, const LayerRuntime& l) const {
    // Here the clock is compared as a running total, so an exit time of 2 on a looping clip means
    // after two passes, and once reached it stays reached.
    if (!state.clip.loop || t.exitTime >= 1) return l.time >= t.exitTime;
    // Looping with an exit time below 1: that point of every pass, the moment the clock crosses it.
    double point = std::floor(l.time) + t.exitTime;
    // Steps back to the latest such point at or before the clock. With exit time 0.75 and a step
    // from 0.7 to 1.1, 1.75 becomes 0.75, which lies after 0.7 and counts; in the next step, from
    // 1.1 on, it no longer does.
    if (point > l.time) point -= 1;
    return point > l.prevTime;
}

// Starts the first transition that holds and returns, so order decides between several. The exit
// times it tests refer to the previous step, because the layer is advanced only afterwards.
void Animator::CheckTransitions(std::size_t index) {
    const AnimatorLayer& def = controller_->layers[index];
    LayerRuntime& l = layers_[index];
    for (const auto& t : def.anyState) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // destination again and again.
        if (t.destination == l.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return TakeTransition(index, t);
    }
    const AnimatorState& state = def.states[l.state];
    for (const auto& t : state.transitions) {
        if (t.hasExitTime && !ExitTimeReached(t, state, l)) continue;
        if (ConditionsHold(t)) return TakeTransition(index, t);
    }
}

void Animator::TakeTransition(std::size_t index, const AnimatorTransition& t) {
    // Only triggers are cleared; bools and floats keep their values for later checks.
    for (const auto& c : t.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
    const AnimatorState& current = controller_->layers[index].states[layers_[index].state];
    // A duration that is not fixed is a fraction of the state being left: 0.1 of a 3 s clip is 0.3
    // s.
    float seconds = t.fixedDuration ? t.duration : t.duration * current.clip.length;
    BeginFade(index, t.destination, t.offset, seconds);
}

void Animator::DeliverEvents() {
    // Walks by index because a handler that sets a controller may make pending_ reallocate. The
    // queued pointers refer to the old controller's clips, which Evaluate keeps alive until
    // delivery ends.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Checked before each event, since the previous handler may have disabled or destroyed the
        // animator.
        if (!IsAlive() || !isActiveAndEnabled()) break;
        const AnimationEvent& e = *pending_[i];
        if (gameObject()->SendMessage(e.function, e.argument) == 0)
            WarnOnce(Warning::Event, StringToHash(e.function), "animation event '" + e.function + "' has no receiver");
    }
    pending_.clear();
}

// --- pose ---

void Animator::SamplePose(std::size_t index, Pose& out) const {
    const AnimatorLayer& def = controller_->layers[index];
    const LayerRuntime& l = layers_[index];
    const AnimatorState& s = def.states[l.state];
    // A state without a pose function leaves the pose as it was passed in, which is a default pose
    // when pose() calls.
    if (s.clip.poseFunction) s.clip.poseFunction(static_cast<float>(Phase(s.clip, l.time)), out);
    if (l.next < 0) return;
    const AnimatorState& n = def.states[l.next];
    Pose target;
    if (n.clip.poseFunction) n.clip.poseFunction(static_cast<float>(Phase(n.clip, l.nextTime)), target);
    // The share of the fade already elapsed is the weight of the target: 0.1 s into a 0.4 s fade
    // is 0.25.
    out.BlendTowards(target, l.fadeDuration > 0 ? static_cast<float>(l.fadeElapsed / l.fadeDuration) : 1.0f);
}

void Animator::AskAheadForPose() const {
    PrefetchBytes(this, 64); // the component's state (enabled, live)
    // One range covers three members, which works only while controller_, values_ and layers_ are
    // declared next to each other in this order. The same holds for pose_ and poseDirty_ below.
    PrefetchBytes(&controller_, sizeof controller_ + sizeof values_ + sizeof layers_);
    PrefetchBytes<true>(&pose_, sizeof pose_ + sizeof poseDirty_);
}

// Builds the pose on the first call after a change and returns the stored one until the next, so
// animators nobody asks cost no sampling. The reference points at that storage, whose content is
// overwritten by a later rebuild.
const Pose& Animator::pose() const {
    if (!poseDirty_) return pose_;
    poseDirty_ = false;
    pose_ = Pose();
    if (!controller_) return pose_;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // The bottom layer ignores its stored weight; higher layers blend over the result so far,
        // in order, each by its weight and mask. A layer of weight 0 is not sampled, though its
        // clocks and events go on.
        float weight = i == 0 ? 1.0f : layers_[i].weight;
        if (weight <= 0) continue;
        Pose layerPose;
        SamplePose(i, layerPose);
        pose_.BlendTowards(layerPose, weight, controller_->layers[i].mask);
    }
    return pose_;
}

} // namespace engine
