#pragma once
// Starts the battle of the level the run asked for, once, as soon as the testing room is up with
// its display officer.
#include <functional>

#include "engine/scene/Component.h"

class LevelStarter : public engine::Component {
    friend engine::HookAccess;

public:
    bool pending = false;
    std::function<void()> onStart;

protected:
    void Update() override;
};
