#pragma once
// A zombie's death routine started; SceneView lets listeners ignore deaths outside a battle.
#include "core/Enums.h"
#include "core/GameEvent.h"

class EnemyDieEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit EnemyDieEvent(SceneViewType aSceneView = SceneViewType::Loading) : SceneView(aSceneView) {}

    SceneViewType SceneView;
};
