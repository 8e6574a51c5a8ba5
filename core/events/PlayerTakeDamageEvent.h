#pragma once
// The officer was hit; PlayerHp is his health after the hit.
#include "core/GameEvent.h"

class PlayerTakeDamageEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit PlayerTakeDamageEvent(int aPlayerHp = 0) : PlayerHp(aPlayerHp) {}

    int PlayerHp;
};
