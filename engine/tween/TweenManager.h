#pragma once
// Runs every tween in the engine's Tweens phase (after animation, before LateUpdate), in game time:
// a time scale of 0 holds them (unless a tween is set to ignore the time scale).
//
// Contract:
// - A tween made before the phase takes its first step in that frame's phase; one made during the
//   phase (in a callback) takes its first step in the next frame.
// - Each step: a tween whose target died ends silently; otherwise its clock advances, and once the
//   delay is over it reads its start value (first time), writes the eased value, calls OnUpdate,
//   and at its end writes the exact end value, ends, and calls OnComplete.
// - Sequences are checked after the plain tweens, so a sequence completes in the frame its last
//   member does.
// - Callbacks may make, kill or complete tweens (their own included); killed slots are reused only
//   from the next phase on, so a handle never names a stranger.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/tween/ShakeChannel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueChannel.h"

namespace engine {

class TweenManager : public EngineSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;

    // The manager of the running engine, or null.
    static TweenManager* Current();

    // A tween of any value with a getter and a setter: float, int, glm::vec2/3/4.
    template <class T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration,
             TweenTarget target = {}) {
        std::unique_ptr<TweenChannel> channel = TakeSpare<ValueChannel<T>>();
        if (channel) static_cast<ValueChannel<T>&>(*channel).Set(std::move(getter), std::move(setter), end);
        else channel = std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), end);
        return Add(std::move(channel), duration, std::move(target));
    }
    Tween Shake(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                const ShakeChannel::Settings& settings, TweenTarget target = {});
    TweenSequence Sequence();
    // A zero-length tween that only calls back (sequences use it).
    Tween Callback(std::function<void()> callback);

    // Ends every tween whose target has this identity; with `complete`, each first jumps to its end
    // and runs its completion callback. Returns how many tweens ended.
    int Kill(const void* targetId, bool complete = false);
    int KillAll(bool complete = false);
    int TweensOf(const void* targetId) const;
    int activeCount() const;

    void OnPhase(FramePhase phase) override;
    // One step of every tween by `deltaTime` seconds, or `unscaledDeltaTime` for tweens that ignore
    // the time scale (the phase passes Time::deltaTime() and Time::unscaledDeltaTime()).
    void Step(float deltaTime, float unscaledDeltaTime);
    void Step(float deltaTime) { Step(deltaTime, deltaTime); }

    // Internal, for the handles.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    void Finish(std::uint32_t slot, bool complete);

private:
    Tween Add(std::unique_ptr<TweenChannel> channel, float duration, TweenTarget target);
    std::uint32_t Allocate();
    void Release(std::uint32_t slot);
    // Ended tweens' channels are kept (a few) and handed to new tweens of the same kind, so that a
    // tween made again and again (a count-up per kill) allocates nothing once warm.
    template <class C>
    std::unique_ptr<TweenChannel> TakeSpare() {
        for (auto it = spareChannels_.begin(); it != spareChannels_.end(); ++it) {
            if (typeid(**it) != typeid(C)) continue;
            std::unique_ptr<TweenChannel> found = std::move(*it);
            *it = std::move(spareChannels_.back());
            spareChannels_.pop_back();
            return found;
        }
        return nullptr;
    }
    void Keep(std::unique_ptr<TweenChannel> channel);
    static constexpr std::size_t kSpareChannels = 16;
    static constexpr long kSparesOfAKind = 4;
    bool StepTween(std::uint32_t slot, float deltaTime);
    void StepSequence(std::uint32_t slot, float deltaTime);
    bool Alive(std::uint32_t slot, std::uint32_t generation) const;

    std::vector<TweenRecord> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_; // free from the next step on
    std::vector<std::uint32_t> stepStamps_;
    std::vector<std::unique_ptr<TweenChannel>> spareChannels_;
};

} // namespace engine
