#pragma once
// A battle was set up (the battle controller's SetInfoBattle: first battle, Next or Try again).
#include "core/GameEvent.h"

class BattleSetUpEvent : public Corvane::Core::Runtime::EventManager::GameEvent {};
