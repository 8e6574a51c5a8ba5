/*
 * Ties an agent's place in the navigation world to its enabled state: enabling adds it to the
 * world's list, and disabling or destroying it takes it out.
 */
#include "engine/navigation/PathAgent.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

PathAgent::~PathAgent() {
    if (world_) world_->Remove(this);
}

bool PathAgent::reachedDestination() const {
    const glm::vec3 p = transform().position();
    return glm::length(glm::vec2(p.x - destination_.x, p.z - destination_.z)) <= endReachedDistance_;
}

void PathAgent::Teleport(const glm::vec3& position) {
    // The world's Teleport uses the crowd, which exists only with a mesh.
    if (world_ && NavigationWorld::Find() == world_ && world_->hasMesh()) world_->Teleport(this, position);
    else transform().SetPosition(position);
}

void PathAgent::OnEnable() { NavigationWorld::Current().Add(this); }

void PathAgent::OnDisable() {
    if (world_) world_->Remove(this);
}

} // namespace engine
