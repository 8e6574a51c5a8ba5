#pragma once
// Keeps a target zombie walking in the testing room behind the menu: one at the start, walking in
// place, and a new random one each time a zombie dies there.
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}
class EnemyDieEvent;

class SpawnZombieTestingRoom : public engine::Component {
public:
    void EnemyDieCallback(const EnemyDieEvent& e);

    engine::Transform* posStart = nullptr;
    engine::Transform* posEnd = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
