#pragma once
// Finds tutorial targets among the active objects of the loaded scenes; the joystick is the object
// named "Movement", the name the joystick control carries.
#include "core/ITutorialTargetLookup.h"

class SceneTutorialTargetLookup : public ITutorialTargetLookup {
public:
    static constexpr std::string_view kJoystickName = "Movement";

    engine::GameObject* FindActiveByName(std::string_view name) override;
    engine::GameObject* FindJoystick() override;
};
