#pragma once
// A zombie's blow is about to land on the living officer: its kind, the blow and the health it
// takes (no more than he has left). Raised just before his TakeDamage, so it comes before the
// PlayerDieEvent of a killing blow.
#include <string>

#include "core/Enums.h"
#include "core/GameEvent.h"

class OfficerHitEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    OfficerHitEvent(EnemyType aKind, std::string aBlow, int aDamage) : Kind(aKind), Blow(std::move(aBlow)), Damage(aDamage) {}

    EnemyType Kind;
    std::string Blow; // "bite", "smash" (the tank) or "blast" (the fat zombie's explosion)
    int Damage;
};
