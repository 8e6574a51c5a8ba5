/*
 * Plans the whole shake in Begin as a list of offsets and lets Apply interpolate along it, so the
 * random draws happen once per start. Begin must run first, because it also records the origin
 * that Apply adds and End restores.
 */
#include "engine/tween/ShakeChannel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/Random.h"

namespace engine {
namespace {
glm::vec3 RandomUnit() {
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// `direction` turned by `degrees` towards a random perpendicular.
glm::vec3 Turn(const glm::vec3& direction, float degrees) {
    glm::vec3 axis = glm::cross(direction, RandomUnit());
    // A random vector nearly parallel to the direction leaves almost no axis to normalize, so a
    // fixed vector replaces it.
    if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, glm::vec3(0, 1, 0.3f));
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * direction;
}
} // namespace

ShakeChannel::ShakeChannel(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                           Settings settings)
    : getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {}

void ShakeChannel::Begin() {
    origin_ = getter_ ? getter_() : glm::vec3(0.0f);
    // Vibrato 10 over 0.55 s gives 5: four random points, faded by 1, 0.75, 0.5 and 0.25, and the
    // closing zero. The minimum of 2 keeps the fade's divisor, count - 1, above zero.
    const int count = std::max(2, static_cast<int>(settings_.vibrato * settings_.duration));
    const float randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
    points_.clear();
    glm::vec3 direction = RandomUnit();
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) direction = Turn(-direction, Random::Range(-randomness, randomness));
        float scale = settings_.fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.0f;
        points_.push_back(direction * settings_.strength * scale);
    }
    points_.push_back(glm::vec3(0.0f));
}

void ShakeChannel::Apply(float fraction) {
    if (!setter_ || points_.empty()) return;
    const float position = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(points_.size());
    // With 5 points, fraction 0.5 is position 2.5, halfway from point 1 to point 2. Fraction 1 is
    // position 5, which the minimum keeps in the last segment, at its zero end.
    const std::size_t segment = std::min(points_.size() - 1, static_cast<std::size_t>(position));
    const glm::vec3 from = segment == 0 ? glm::vec3(0.0f) : points_[segment - 1];
    glm::vec3 value = origin_ + from + (points_[segment] - from) * (position - static_cast<float>(segment));
    if (settings_.snapping) value = glm::round(value);
    setter_(value);
}

void ShakeChannel::End() {
    if (setter_) setter_(origin_);
}

} // namespace engine
