#pragma once
// How the tutorial finds the interface objects its steps point at. The user interface provides the
// real lookup once its panels exist; SceneTutorialTargetLookup searches the loaded scenes.
#include <string_view>

namespace engine {
class GameObject;
}

class ITutorialTargetLookup {
public:
    virtual ~ITutorialTargetLookup() = default;
    // The active interface object of that name, or null.
    virtual engine::GameObject* FindActiveByName(std::string_view name) = 0;
    // The on-screen joystick's own object, or null.
    virtual engine::GameObject* FindJoystick() = 0;
};
