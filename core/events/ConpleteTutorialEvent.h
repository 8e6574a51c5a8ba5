#pragma once
// The whole tutorial is complete (or was abandoned after a step).
#include "core/GameEvent.h"

class ConpleteTutorialEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
