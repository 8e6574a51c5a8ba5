#pragma once
// Run (walking is Run with the "Walk" gait): heads for the officer, or for a side lane while the
// space in front of him is crowded, and attacks once in range. The check runs every 0.12 s, not
// every frame; its timer carries over between visits of the state.
#include "core/MathTypes.h"
#include "enemies/actions/EnemyAction.h"

namespace engine {
class Transform;
}

class RunAction : public EnemyAction {
public:
    RunAction(Corvane::Core::Runtime::FSM::FSMState* owner, EnemyBase* aiController, AIBehaviour* aiBehaviour);

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    static constexpr float kCheckInterval = 0.12f;

private:
    void Check();

    engine::Transform* enemyTrans = nullptr;
    Vec3 lastCheckPos{0};
    float timer = 2.0f; // so the first check comes on the first update
    Vec3 randomTargetPostion{0};
};
