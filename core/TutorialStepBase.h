#pragma once
// One tutorial step: its texts and trigger (content), and the two interface objects it points at
// (bound at run time by TutorialData::GetAllReferences; empty until then or when the object is missing).
#include <string>

#include "core/Enums.h"
#include "core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

struct TutorialStepBase {
    std::string TitleStep;
    StepTrigger stepTrigger = StepTrigger::None;  // TapScreen shows the full-screen tap catcher
    engine::Ref<engine::GameObject> focusTrans;        // the rectangle the mask leaves open
    engine::Ref<engine::GameObject> handTargetTrans;   // where the pointing hand goes
    std::string Desctiption;
    Vec2 descriptionBarPostion{0.0f, 0.0f};            // canvas units (1920 x 1080 reference)
    std::string hint;  // the short line shown beside the widget ("Tap Battle"); empty shows none
};
