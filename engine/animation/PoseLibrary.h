#pragma once
// Named pose functions. A clip names one; the animator calls it with the clip's phase to get the
// joint rotations at that moment, so characters animate without model files.
//
// A pose function writes a complete pose (it starts from the rest pose) for a phase in [0, 1]: the
// clip's normalised time, wrapped for looping clips and held at 1 after a one-shot clip ended.
// The generic set (GenericPoses) is always present; game code may add its own under new names.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Pose.h"

namespace engine {

using PoseFunction = void (*)(float phase, Pose& out);

class PoseLibrary {
public:
    PoseLibrary(); // holds the generic poses

    // Adds or replaces the function of that name.
    void Register(std::string name, PoseFunction function);
    // The function of that name, or null.
    PoseFunction Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::pair<std::string, PoseFunction>> functions_;
};

} // namespace engine
