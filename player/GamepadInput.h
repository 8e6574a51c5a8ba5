#pragma once
// The game controller in play, mapped onto what a finger does, so every rule of a touch holds:
//   left stick      holds the on-screen stick "Movement" as a finger would (walks the officer in
//                   battle; its release completes the tutorial's stick step)
//   right trigger   a touch on the 3D view held while the trigger is down: the officer aims at the
//                   nearest zombie and fires as for a touch; the right stick's vertical axis sets
//                   the touch's height on the view, so a Hold gun follows it; with a panel or
//                   widget over that point the pull touches nothing
//   X reload, B kick, Y swap, Start pause on the battle HUD; X and Y reload and swap the room's
//                   officer on the menu bar. Each presses the button only where a finger could.
// Unplugging the pad lifts the touch and the stick. Menus and panels are the navigator's
// (ui/GamepadNavigator).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class GamepadInput : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr int kPadFinger = 7;          // the touch the trigger holds
    static constexpr float kTriggerDown = 0.5f;   // the trigger counts as pulled past this...
    static constexpr float kTriggerUp = 0.3f;     // ...and as let go below this
    static constexpr float kAimReach = 0.3f;      // share of the screen's height the right stick moves the touch
    static constexpr float kAimSteps = 40.0f;     // the touch moves in steps of 1/40 of that reach

    bool touching() const { return touching_; }
    // Where the trigger's touch goes for the right stick's vertical axis `aimY` in [-1, 1].
    static glm::vec2 AimPoint(float aimY);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Stick();
    void Trigger();
    void Buttons();
    void LiftAll();

    bool touching_ = false;
    bool stickHeld_ = false;
    glm::vec2 touchAt_{0.0f};
};
