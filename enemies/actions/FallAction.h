#pragma once
// Fall, after a kick: the zombie stops, plays its fall, and 0.8 s + 3 s later gets up and runs
// again if it is still alive. A dead zombie entering Fall only stops; one that dies or is frozen by
// the officer's death while it lies neither gets up nor runs.
#include "enemies/actions/EnemyAction.h"
#include <cstdint>
#include <memory>

#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

class FallAction : public EnemyAction {
public:
    FallAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController, AIBehaviour* aiBehaviour);
    ~FallAction() override { ++*lifeTicket; }

    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;

    static constexpr float kFallTime = 0.8f;
    static constexpr float kLieTime = 3.0f;

private:
    engine::Routine GetUp();
    void SetAvoidance(bool enabled);

    engine::Transform* enemyTrans = nullptr;
    float baseSpeed = 0;
    // The behaviour's life ticket and this action's life: the ticket moves on when the action is
    // destroyed, deleted or made again, so a get-up routine outliving it changes nothing.
    std::shared_ptr<std::uint32_t> lifeTicket;
    std::uint32_t life = 0;
};
