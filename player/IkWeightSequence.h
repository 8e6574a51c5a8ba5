#pragma once
// Float tweens of the IK weights that run together over one duration, linear, each through a
// getter and setter. Killing it with completion puts every value at its end at once.
#include <functional>
#include <vector>

class IkWeightSequence {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    IkWeightSequence(float duration) : duration_(duration) {}
    // Empties it for a new run over `duration`, keeping its storage: the officer sets his weights
    // again at every reload and swap.
    void Restart(float duration);
    // Starts from the getter's value now.
    void Join(const Getter& get, Setter set, float to);
    // Advances by dt seconds; true once finished. A duration of 0 finishes at the first call.
    bool Advance(float dt);
    void Complete();
    bool finished() const { return finished_; }
    float duration() const { return duration_; }

private:
    struct Track {
        Setter set;
        float from;
        float to;
    };
    void Apply(float t);

    std::vector<Track> tracks_;
    float duration_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};
