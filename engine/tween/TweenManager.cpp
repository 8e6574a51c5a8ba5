/*
 * Owns the tween records and advances them once per Tweens phase. Making a tween fills a slot and
 * returns a handle carrying the slot's generation; an ending goes through Release, which raises
 * the generation so that old handles stop matching. Getters, setters and callbacks are user code
 * that may add or end tweens, so the code around them works by slot and generation and fetches its
 * references again afterwards.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Frame times are floats; a tween of 0.5 s must end on its 30th frame at 60 frames per second.
constexpr double kTimeTolerance = 1e-6;
} // namespace

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<TweenManager>() : nullptr;
}

std::uint32_t TweenManager::Allocate() {
    if (!free_.empty()) {
        std::uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    // Growing the vector may move the records, so a TweenRecord pointer or reference must not be
    // held across the making of a tween.
    records_.emplace_back();
    return static_cast<std::uint32_t>(records_.size() - 1);
}

void TweenManager::Keep(std::unique_ptr<TweenChannel> channel) {
    // Null arrives here for callbacks and sequences, and from Release when Finish has already
    // taken the channel out.
    if (!channel || spareChannels_.size() >= kSpareChannels) return;
    // A few of each kind: kinds that are never asked for again must not crowd out the others.
    const auto sameKind = std::count_if(spareChannels_.begin(), spareChannels_.end(),
                                        [&](const auto& spare) { return typeid(*spare) == typeid(*channel); });
    if (sameKind >= kSparesOfAKind) return;
    channel->Clear();
    if (spareChannels_.capacity() == 0) spareChannels_.reserve(kSpareChannels);
    spareChannels_.push_back(std::move(channel));
}

void TweenManager::Release(std::uint32_t slot) {
    TweenRecord& r = records_[slot];
    std::uint32_t generation = r.generation + 1;
    Keep(std::move(r.channel));
    r = TweenRecord{};
    r.generation = generation;
    // Parked here instead of in free_, so Allocate cannot hand the slot out before the next Step.
    released_.push_back(slot);
}

Tween TweenManager::Add(std::unique_ptr<TweenChannel> channel, float duration, TweenTarget target) {
    std::uint32_t slot = Allocate();
    TweenRecord& r = records_[slot];
    r.active = true;
    r.channel = std::move(channel);
    r.duration = std::max(0.0f, duration);
    r.target = std::move(target);
    return Tween(slot, r.generation);
}

Tween TweenManager::Shake(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                          const ShakeChannel::Settings& settings, TweenTarget target) {
    Tween t = Add(std::make_unique<ShakeChannel>(std::move(getter), std::move(setter), settings), settings.duration,
                  std::move(target));
    records_[t.slot_].ease = Ease::Linear; // the shake's points carry its shape
    return t;
}

TweenSequence TweenManager::Sequence() {
    std::uint32_t slot = Allocate();
    TweenRecord& r = records_[slot];
    r.active = true;
    r.isSequence = true;
    return TweenSequence(slot, r.generation);
}

Tween TweenManager::Callback(std::function<void()> callback) {
    Tween t = Add(nullptr, 0, {});
    records_[t.slot_].onComplete = std::move(callback);
    return t;
}

TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    // A default handle carries the largest 32-bit slot number and is turned away by this range
    // check.
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = records_[slot];
    return r.active && r.generation == generation ? &r : nullptr;
}

bool TweenManager::Alive(std::uint32_t slot, std::uint32_t generation) const {
    return slot < records_.size() && records_[slot].active && records_[slot].generation == generation;
}

void TweenManager::Finish(std::uint32_t slot, bool complete) {
    if (slot >= records_.size() || !records_[slot].active) return;
    const std::uint32_t generation = records_[slot].generation;
    if (records_[slot].isSequence) {
        std::vector<Tween> members = records_[slot].members; // members' callbacks may add tweens
        for (Tween& m : members) m.Kill(complete);
        // A member's callback may already have killed this sequence; going on would release its
        // slot twice.
        if (!Alive(slot, generation)) return;
    }
    TweenRecord& r = records_[slot];
    const bool targetAlive = r.target.alive();
    // Taken out before Release resets the record. With a dead target neither the end value nor the
    // callback is delivered, even when completing.
    std::function<void()> callback = complete && targetAlive ? std::move(r.onComplete) : nullptr;
    std::unique_ptr<TweenChannel> channel = std::move(r.channel);
    const bool started = r.started;
    // Released before the setter and the completion callback run, so the handle is already
    // inactive there and killing it again does nothing.
    Release(slot);
    if (complete && targetAlive && channel) {
        // A tween completed during its delay has not read its start yet; a shake's End, for one,
        // writes the origin that Begin records.
        if (!started) channel->Begin();
        channel->End();
    }
    // Kept only after End, since Keep clears the channel.
    Keep(std::move(channel));
    if (callback) callback();
}

int TweenManager::Kill(const void* targetId, bool complete) {
    if (!targetId) return 0;
    // Handles are collected before anything ends, because completion callbacks may add tweens or
    // end others on the list. The returned count leaves out those ended that way.
    std::vector<Tween> matching;
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].active && records_[i].target.id == targetId) matching.push_back(Tween(i, records_[i].generation));
    int ended = 0;
    for (Tween& t : matching)
        if (t.IsActive()) {
            Finish(t.slot_, complete);
            ++ended;
        }
    return ended;
}

int TweenManager::KillAll(bool complete) {
    std::vector<Tween> all;
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].active) all.push_back(Tween(i, records_[i].generation));
    int ended = 0;
    for (Tween& t : all)
        if (t.IsActive()) {
            Finish(t.slot_, complete);
            ++ended;
        }
    return ended;
}

int TweenManager::TweensOf(const void* targetId) const {
    int n = 0;
    for (const auto& r : records_) n += r.active && targetId && r.target.id == targetId;
    return n;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const auto& r : records_) n += r.active;
    return n;
}

void TweenManager::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
    // Only the tweens live when the step began take part: one made by a callback lands beyond
    // `count` or in a slot that was free then (stamped 0, which no live tween carries).
    const std::uint32_t count = static_cast<std::uint32_t>(records_.size());
    std::vector<std::uint32_t>& generations = stepStamps_;
    generations.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) generations[i] = records_[i].active ? records_[i].generation : 0;
    // Alive is asked again for each slot, as an earlier callback in this step may have ended the
    // tween.
    for (std::uint32_t i = 0; i < count; ++i)
        if (Alive(i, generations[i]) && !records_[i].isSequence)
            StepTween(i, records_[i].unscaled ? unscaledDeltaTime : deltaTime);
    for (std::uint32_t i = 0; i < count; ++i)
        if (Alive(i, generations[i]) && records_[i].isSequence)
            StepSequence(i, records_[i].unscaled ? unscaledDeltaTime : deltaTime);
}

// Advances one plain tween and returns whether it is still running.
bool TweenManager::StepTween(std::uint32_t slot, float deltaTime) {
    const std::uint32_t generation = records_[slot].generation;
    TweenRecord* r = &records_[slot];
    if (!r->target.alive()) {
        Release(slot); // the object is gone: end without touching it
        return false;
    }
    r->elapsed += deltaTime;
    if (r->elapsed + kTimeTolerance < r->delay) return true;
    if (!r->started) {
        r->started = true;
        if (r->channel) r->channel->Begin();
        // The getter may have ended this tween or made others, so the record is checked and looked
        // up again.
        if (!Alive(slot, generation)) return false;
        r = &records_[slot];
    }
    // Delay 0.2 s, duration 0.5 s and elapsed 0.45 s give t = 0.5. A zero duration is finished as
    // soon as the delay is over.
    double t = r->duration > 0 ? (r->elapsed - r->delay) / r->duration : 1.0;
    const bool done = t + kTimeTolerance >= 1.0;
    if (!done && r->channel) r->channel->Apply(Easing::Evaluate(r->ease, static_cast<float>(t)));
    if (done && r->channel) r->channel->End();
    if (!Alive(slot, generation)) return false;
    r = &records_[slot];
    if (r->onUpdate) {
        // Copied, not moved, because later steps call it again.
        auto update = r->onUpdate; // the callback may kill this tween
        update();
        if (!Alive(slot, generation)) return false;
        r = &records_[slot];
    }
    if (!done) return true;
    // The tween ends before its callback runs, so the callback finds this handle inactive and may
    // make or kill tweens without touching the old record.
    std::function<void()> complete = std::move(r->onComplete);
    Release(slot);
    if (complete) complete();
    return false;
}

void TweenManager::StepSequence(std::uint32_t slot, float deltaTime) {
    TweenRecord& r = records_[slot];
    r.elapsed += deltaTime;
    // Both the time and the members must be finished: a 1 s tween followed by a 0.5 s interval has
    // no active member after 1 s, yet completes at 1.5 s. An empty sequence without a delay ends
    // at its first step.
    if (r.elapsed + kTimeTolerance < r.delay + r.cursor) return;
    for (const Tween& m : r.members)
        if (m.IsActive()) return;
    std::function<void()> complete = std::move(r.onComplete);
    Release(slot);
    if (complete) complete();
}

} // namespace engine
