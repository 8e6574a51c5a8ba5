#pragma once
// A player setting changed (quality, frame rate, layout hand or interface scale); the new values
// are in the settings profile and already applied to the engine.
#include "core/GameEvent.h"

class SettingsChangedEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
