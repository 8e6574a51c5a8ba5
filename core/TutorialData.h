#pragma once
// The nine tutorial steps (content/TutorialData.json), one entry per TutorialStepType.
#include <map>
#include <string_view>

#include "core/Enums.h"
#include "core/TutorialStepBase.h"

class ITutorialTargetLookup;

class TutorialData {
public:
    std::map<TutorialStepType, TutorialStepBase> tutorialDataDict;

    // Binds every step's focusTrans and handTargetTrans to the interface objects of its fixed names
    // (see TargetNameOf), then logs "<color>GetAllReferences</color>". A target that cannot be found
    // is logged as a warning naming the step and the object, and left empty; the tutorial overlay
    // treats an empty target as "no hole". Steps missing from the dictionary are skipped.
    void GetAllReferences(ITutorialTargetLookup& lookup);

    // The names of the interface objects a step points at, or "" for JoyStickRotate, which points
    // at the on-screen joystick.
    static std::string_view FocusNameOf(TutorialStepType step);
    static std::string_view HandTargetNameOf(TutorialStepType step);
};
