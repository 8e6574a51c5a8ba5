#pragma once
// The zombie's path-following agent. The states set its destination and ask for a path, switch
// moving and periodic searching together, and hear through _OnTargetReached when it arrives.
#include <functional>

#include "engine/navigation/PathAgent.h"

class PathFinder : public engine::PathAgent {
public:
    // Moving and path searching on or off together: how the states start and stop the zombie.
    void SetMoving(bool moving) {
        SetCanMove(moving);
        SetCanSearch(moving);
    }

    std::function<void()> _OnTargetReached;

protected:
    void OnTargetReached() override {
        if (_OnTargetReached) _OnTargetReached();
    }
};
