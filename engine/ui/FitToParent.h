#pragma once
// Keeps an element composed for a fixed size (its sizeDelta, say the 1920x1080 reference) whole
// inside its parent: its local scale becomes the largest uniform scale at which it fits, set when
// it is enabled and after every frame's updates (the canvas changes size with the window and with
// the interface scale). Centre the element on its parent for an even margin.
#include "engine/scene/Component.h"

namespace engine {

class FitToParent : public Component {
    friend HookAccess;

public:
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

} // namespace engine
