#pragma once
// The officer died.
#include "core/GameEvent.h"

class PlayerDieEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
