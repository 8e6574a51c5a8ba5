#pragma once
// An officer with no body: every action the battle asks of him does nothing and he never falls.
// The battle tests' officer and the battle benchmark's build on him.
#include "player/PlayerBase.h"

class StandingOfficer : public PlayerBase {
public:
    bool GetReloadState() override { return false; }
    bool GetSwapState() override { return false; }
    bool CheckPlayerIsDie() override { return false; }
    bool GetKickState() override { return false; }
    void OnDie() override {}
    void AnimationSwapEndCallback() override {}
    void AnimationEndedReload() override {}
    void AnimationKick() override {}
    void AnimationEndedKick() override {}
    void AnimationEndedSwap() override {}
    void SetCanFire() override {}
    void SetIkInit() override {}
    void SetEquipWeapon(WeaponType) override {}
};
