/*
 * Runs as Restart, then Join for each weight, then Advance every frame; Apply moves all tracks by
 * one shared fraction.
 */
#include "player/IkWeightSequence.h"

#include <algorithm>

void IkWeightSequence::Join(const Getter& get, Setter set, float to) {
    tracks_.push_back(Track{std::move(set), get(), to});
}

void IkWeightSequence::Restart(float duration) {
    tracks_.clear();
    duration_ = duration;
    elapsed_ = 0.0f;
    finished_ = false;
}

bool IkWeightSequence::Advance(float dt) {
    if (finished_) return true;
    elapsed_ += dt;
    // Testing the duration first keeps the division below from dividing by zero.
    if (duration_ <= 0.0f || elapsed_ >= duration_) {
        Complete();
        return true;
    }
    Apply(elapsed_ / duration_);
    return false;
}

void IkWeightSequence::Complete() {
    Apply(1.0f);
    finished_ = true;
}

void IkWeightSequence::Apply(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // From 0.2 to 1.0 at t = 0.5 gives 0.6.
    for (const Track& track : tracks_) track.set(track.from + (track.to - track.from) * t);
}
