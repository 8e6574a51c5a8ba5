#pragma once
// A tutorial step was marked done for the first time.
#include "core/Enums.h"
#include "core/GameEvent.h"

class CompleteTutStepEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit CompleteTutStepEvent(TutorialStepType aStep = TutorialStepType::ViewZombieStart) : Step(aStep) {}

    TutorialStepType Step;
};
