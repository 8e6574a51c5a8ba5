#pragma once
// Receives the animation events of one character model's clips and hands them to the officer who
// last equipped the model, or plays the gun's reload sounds.
#include <array>

#include "engine/scene/Component.h"

class PlayerBase;

class PlayerAnimation : public engine::Component {
public:
    // The functions the officer's clip events may call; the content check refuses any other name.
    static constexpr std::array<const char*, 9> kEventFunctions = {
        "Reload", "Kick", "KickTakeDamage", "KickEnded", "SwapDone", "EndFrameSwapAnimation", "LoadedUp", "ClipIn",
        "ClipOut"};

    void Init(PlayerBase* owner) { player = owner; }

    void Reload();
    void Kick();
    void KickTakeDamage();
    void KickEnded();
    void SwapDone();
    void EndFrameSwapAnimation();
    void LoadedUp();
    void ClipIn();
    void ClipOut();

    PlayerBase* player = nullptr;

protected:
    void Awake() override;
};
