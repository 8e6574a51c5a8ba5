#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// What Evaluate reads of an animator: the component's state and the runtime fields after it.
constexpr std::size_t kAnimatorBytes = 256;
// What a listener (a rig: its joints, their rest turns, its animator) reads of itself from where
// it begins.
constexpr std::size_t kListenerBytes = 512;
} // namespace

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->systemSlot_ = -1;
}

AnimationSystem* AnimationSystem::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<AnimationSystem>() : nullptr;
}

bool AnimationSystem::LoadControllers(const std::filesystem::path& folder, std::vector<std::string>* errors) {
    std::vector<std::string> found;
    AnimatorControllerLoader loader(poses_);
    for (auto& controller : loader.LoadDirectory(folder, found)) AddController(std::move(controller));
    for (const auto& e : found) Log::Error(e);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return found.empty();
}

void AnimationSystem::AddController(std::shared_ptr<const AnimatorController> controller) {
    std::string name = controller->name;
    controllers_[name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimationSystem::FindController(std::string_view name) const {
    auto it = controllers_.find(std::string(name));
    return it == controllers_.end() ? nullptr : it->second;
}

void AnimationSystem::Register(Animator* animator) {
    if (animator->systemSlot_ >= 0) return;
    animator->systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    int slot = animator->systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(animators_.size()) || animators_[slot] != animator) return;
    animators_[slot] = nullptr;
    holes_ = true;
}

void AnimationSystem::Compact() {
    std::size_t out = 0;
    for (Animator* a : animators_)
        if (a) {
            a->systemSlot_ = static_cast<int>(out);
            animators_[out++] = a;
        }
    animators_.resize(out);
    holes_ = false;
}

int AnimationSystem::animatorCount() const {
    int n = 0;
    for (Animator* a : animators_) n += a != nullptr;
    return n;
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    if (holes_) Compact();
    const float dt = Time::deltaTime();
    // Bounded walk: animators added by event handlers wait for the next frame; removed ones leave
    // a null slot, so indices stay valid until the compaction of the next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each animator and, once it is at hand, its layers and parameters are asked for ahead.
        PrefetchEntry(animators_, i, kAnimatorBytes);
        if (i + kPrefetchAhead / 2 < count)
            if (const Animator* next = animators_[i + kPrefetchAhead / 2]) {
                PrefetchBytes(next->layers_.data(), next->layers_.size() * sizeof(Animator::LayerRuntime));
                PrefetchBytes(next->values_.data());
            }
        if (Animator* a = animators_[i]) a->Evaluate(dt);
    }
    std::erase(listeners_, nullptr);
    const std::size_t listeners = listeners_.size();
    for (std::size_t i = 0; i < listeners; ++i) {
        PrefetchEntry(listeners_, i, kListenerBytes);
        if (i + kPrefetchAhead / 2 < listeners)
            if (const PoseListener* next = listeners_[i + kPrefetchAhead / 2]) next->AskAhead();
        if (PoseListener* l = listeners_[i]) l->OnPosesEvaluated();
    }
}

void AnimationSystem::AddPoseListener(PoseListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void AnimationSystem::RemovePoseListener(PoseListener* listener) {
    for (PoseListener*& l : listeners_)
        if (l == listener) l = nullptr;
}

} // namespace engine
