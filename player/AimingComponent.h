#pragma once
// Picks the aiming pose whose direction lies closest to the direction from the officer to the aim
// point. The battle controller's table says which poses exist; the chosen one's name is what the
// animation would blend toward.
#include <string>
#include <vector>

#include "core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

class AimingComponent : public engine::Component {
public:
    struct AimPose {
        std::string name;
        Vec3 direction{0.0f, 0.0f, 1.0f};  // in the officer's own frame
    };

    void SetAimPoses(std::vector<AimPose> poses) { aimPoses = std::move(poses); }
    // The pose for the current aim point, or null without poses or target.
    const AimPose* CurrentPose() const;

    engine::Transform* target = nullptr;
    std::vector<AimPose> aimPoses;
};
