/*
 * Stops the body first, then starts the longer-lying death routine.
 */
#include "enemies/Zombie3_Tank.h"

void Zombie3_Tank::OnDie() {
    StopForDeath();
    StartRoutine(IeSetDie());
}

engine::Routine Zombie3_Tank::IeSetDie() { return DieAndReturn(kTankLieTime); }
