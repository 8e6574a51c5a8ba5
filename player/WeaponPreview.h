#pragma once
// One gun model of the shop preview: its animation controller and its muzzle, where the
// demonstration shots flash. No behaviour of its own.
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}

class WeaponPreview : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    engine::Transform* muzzle = nullptr;
};
