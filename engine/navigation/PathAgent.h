#pragma once
// An agent that walks its object along a path on the walkable mesh (see NavigationWorld for the
// order of a frame).
//
// - SetDestination only stores the goal; a path toward it is planned when SearchPath() is called,
//   and every repathRate seconds while canSearch is on.
// - canMove off holds the agent where it stands (its path is kept); on again, it walks on.
// - maxSpeed caps its speed (units per second).
// - OnTargetReached() is called once each time the agent comes within endReachedDistance of the end
//   of its path (the destination, or the nearest reachable point to it); a derived agent overrides it.
// - A LocalAvoidance component on the same object, while enabled, makes the agent steer around
//   other agents; without it the agent neither avoids nor pushes others.
// - Moving the transform from outside (a tween, the pool) places the agent there anew.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class LocalAvoidance;
class NavigationWorld;

class PathAgent : public Component {
public:
    const glm::vec3& destination() const { return destination_; }
    void SetDestination(const glm::vec3& destination) { destination_ = destination; }
    // Plans a path to the destination at the next crowd step.
    void SearchPath() { searchRequested_ = true; }

    bool canMove() const { return canMove_; }
    void SetCanMove(bool canMove) { canMove_ = canMove; }
    bool canSearch() const { return canSearch_; }
    void SetCanSearch(bool canSearch) { canSearch_ = canSearch; }
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed) { maxSpeed_ = speed > 0.0f ? speed : 0.0f; }
    float repathRate() const { return repathRate_; }
    void SetRepathRate(float seconds) { repathRate_ = seconds; }
    float endReachedDistance() const { return endReachedDistance_; }
    void SetEndReachedDistance(float distance) { endReachedDistance_ = distance; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    float maxAcceleration() const { return maxAcceleration_; }
    void SetMaxAcceleration(float acceleration) { maxAcceleration_ = acceleration; }
    // Turning toward the direction of motion, in degrees per second (0 leaves the rotation alone).
    float rotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float degreesPerSecond) { rotationSpeed_ = degreesPerSecond; }

    // Within endReachedDistance of the destination (horizontally).
    bool reachedDestination() const;
    // Within endReachedDistance of the end of the current path.
    bool reachedEndOfPath() const { return reachedEnd_; }
    bool hasPath() const { return hasPath_; }
    const glm::vec3& velocity() const { return velocity_; }

    // Puts the agent (and its transform) at `position` at once; its destination stays.
    void Teleport(const glm::vec3& position);

    ~PathAgent() override;

protected:
    virtual void OnTargetReached() {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    glm::vec3 destination_{0.0f};
    bool canMove_ = true;
    bool canSearch_ = true;
    float maxSpeed_ = 1.0f;
    float repathRate_ = 0.5f;
    float endReachedDistance_ = 0.2f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float maxAcceleration_ = 20.0f;
    float rotationSpeed_ = 360.0f;

    // Kept by the navigation world.
    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    int slot_ = -1;
    glm::vec3 placed_{0.0f};    // where the world last put the transform
    glm::vec3 velocity_{0.0f};
    glm::vec3 plannedDestination_{0.0f};
    double lastSearch_ = -1e9;
    bool searchRequested_ = false;
    bool hasPath_ = false;       // a destination was planned; re-planned when the agent re-enters
    bool reachedEnd_ = false;
    unsigned appliedParams_ = 0; // hash of the crowd parameters last applied
    // The object's LocalAvoidance, looked up again when a component or parent changed anywhere.
    const LocalAvoidance* avoidance_ = nullptr;
    std::uint64_t avoidanceFoundAt_ = ~std::uint64_t{0};
};

} // namespace engine
