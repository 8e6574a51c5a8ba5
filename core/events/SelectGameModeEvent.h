/*
 * Carries the chosen game mode to the listeners; raised without one, it holds None.
 */
#pragma once
// A game-mode item was selected.
#include "core/Enums.h"
#include "core/GameEvent.h"

class SelectGameModeEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit SelectGameModeEvent(GameModeType aGameMode = GameModeType::None) : GameMode(aGameMode) {}

    GameModeType GameMode;
};
