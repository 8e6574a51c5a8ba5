#pragma once
// The arsenal shop's closing animation has finished.
#include "core/GameEvent.h"

class EndOpenShopEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
