#pragma once
// Receives the animation events of a zombie's clips (it sits on the animated model) and passes them
// to the zombie: the blow landing, the end of an attack and the end of getting up.
#include <array>

#include "engine/scene/Component.h"

class EnemyBase;

class EnemyAnimation : public engine::Component {
public:
    // The functions a zombie's clip events may call; the content check refuses any other name.
    static constexpr std::array<const char*, 3> kEventFunctions = {"ZombieAttackComplete", "TakeDamagePlayer",
                                                                   "RebornAnimDone"};

    // The event functions are registered as the component is made, with the body in its pool,
    // not at its first life.
    EnemyAnimation();
    void Init(EnemyBase* baseE) { enemy = baseE; }

    void ZombieAttackComplete();
    void TakeDamagePlayer();
    void RebornAnimDone();

    EnemyBase* enemy = nullptr;
};
