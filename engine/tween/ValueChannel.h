#pragma once
// A tween channel from the getter's value at the start to a fixed end (float, int, glm vectors).
// Whole numbers round to the nearest value on the way.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenChannel.h"

namespace engine {

template <class T>
class ValueChannel : public TweenChannel {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueChannel(Getter getter, Setter setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}

    // A kept channel made ready for its next tween.
    void Set(Getter getter, Setter setter, T end) {
        getter_ = std::move(getter);
        setter_ = std::move(setter);
        start_ = end_ = end;
    }
    void Clear() override {
        getter_ = nullptr;
        setter_ = nullptr;
    }

    void Begin() override { start_ = getter_ ? getter_() : end_; }
    void Apply(float eased) override {
        if (setter_) setter_(Lerp(eased));
    }
    void End() override {
        if (setter_) setter_(end_);
    }

private:
    T Lerp(float e) const {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(start_ + std::lround(static_cast<double>(end_ - start_) * e));
        else
            return start_ + (end_ - start_) * e;
    }

    Getter getter_;
    Setter setter_;
    T start_;
    T end_;
};

} // namespace engine
