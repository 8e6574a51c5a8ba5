#pragma once
// The zombie's path-following agent. The states set its destination and ask for a path, switch
// moving and periodic searching together, and hear through _OnTargetReached when it arrives.
#include <functional>

#include "engine/navigation/NavAgent.h"

class PathFinder : public engine::NavAgent {
public:
    // Moving and path searching on or off together: how the states start and stop the zombie.
    void SetMoving(bool moving) {
        canMove = moving;
        canSearch = moving;
    }

    std::function<void()> _OnTargetReached;

protected:
    void OnTargetReached() override {
        if (_OnTargetReached) _OnTargetReached();
    }
};
