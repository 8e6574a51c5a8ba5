#pragma once
// The first-run overlay. It only shows steps; the widgets the player presses complete them
// through the tutorial profile, and the overlay listens for CompleteTutStepEvent to show the next:
//   0 ViewZombieStart   circle zooms onto the scene, then a tap on the tap catcher
//   1–6                 the guide mask leaves a hole over the widget to press (only it takes touches)
//   7 JoyStickRotate    0.3 s after the battle is set up; a tap, or releasing the aiming stick
//   8 SwapWeapon        the HUD's Swap, which completes the tutorial
// On ConpleteTutorialEvent the overlay hides. A tutorial begun on an earlier run (closed without a
// pause, which would have completed it) starts at ClickBattle with the flags of the later steps
// cleared; a complete tutorial shows nothing, even when a widget marks one of its steps later.
// The opening's circle takes every touch, so nothing in the menu is pressed before the first step.
// Each step shown puts its hint (the step data's `hint`) beside the widget it points at.
#include "core/Enums.h"
#include "engine/routine/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}
class CompleteTutStepEvent;
class ConpleteTutorialEvent;
class GuideMask;
class TutorialHint;

class TutorialPanel : public BaseUI {
public:
    static constexpr float kOpeningWait = 2.6f;
    static constexpr float kCircleZoomSeconds = 0.6f;
    static constexpr float kCircleStartScale = 10.0f;
    static constexpr float kJoystickStepDelay = 0.3f;

    GuideMask* guiMask = nullptr;
    engine::RectTransform* handRect = nullptr;
    engine::GameObject* btnTap = nullptr;
    engine::GameObject* panelCircleMask = nullptr;
    engine::Transform* circleTrans = nullptr;
    TutorialHint* hint = nullptr; // the step's short line beside its widget

    void ShowTutorial(TutorialStepType step);
    void OnTap();

    void CompleteTutStepCallback(const CompleteTutStepEvent& e);
    void ConpleteTutorialCallback(const ConpleteTutorialEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine IeOpening();
    engine::Routine IeShowAfter(float seconds, TutorialStepType step);
    engine::Routine IePlayMask(engine::RectTransform* focus);
    void SetShown(engine::GameObject* object, bool shown);
};
