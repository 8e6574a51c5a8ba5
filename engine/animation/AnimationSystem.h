#pragma once
// The engine's animation: the library of controllers and poses, and the per-frame evaluation of
// every enabled Animator in the Animation phase (game time).
//
// Animators enabled during the phase (by an event handler) are first evaluated in the next frame;
// animators disabled or destroyed during it are skipped from then on.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/animation/PoseListener.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    ~AnimationSystem() override;

    // The system of the running engine, or null when there is none.
    static AnimationSystem* Current();

    PoseLibrary& poses() { return poses_; }
    const PoseLibrary& poses() const { return poses_; }

    // Loads every *.json of the folder into the library. Returns false when any file had a problem
    // (each one is logged as an error and added to `errors`); the good files are kept.
    bool LoadControllers(const std::filesystem::path& folder, std::vector<std::string>* errors = nullptr);
    // Adds or replaces the controller of its name.
    void AddController(std::shared_ptr<const AnimatorController> controller);
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;

    void OnPhase(FramePhase phase) override;
    int animatorCount() const;

    // Listeners are called after the animators, in the order they were added. One added during the
    // calls waits for the next frame; one removed during them is not called again.
    void AddPoseListener(PoseListener* listener);
    void RemovePoseListener(PoseListener* listener);

private:
    friend class Animator;
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Compact();

    PoseLibrary poses_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::vector<Animator*> animators_; // null slots are left by animators removed mid-phase
    bool holes_ = false;
    std::vector<PoseListener*> listeners_; // null slots are left by listeners removed mid-phase
};

} // namespace engine
