#pragma once
// The arsenal shop's opening animation started.
#include "core/GameEvent.h"

class StartOpenShopEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
