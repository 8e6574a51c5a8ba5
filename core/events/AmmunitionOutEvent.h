#pragma once
// The magazine is empty or the player asked to reload: the officer starts a reload.
#include "core/GameEvent.h"

class AmmunitionOutEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
