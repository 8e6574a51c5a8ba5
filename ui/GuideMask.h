#pragma once
// The tutorial's guide mask: a full-screen overlay in the mask's colour with a rectangular hole.
// Touches on the overlay are taken (blocked); touches inside the hole reach the widget below.
// The hole is `_targetArea`, a child rectangle made to cover the target; after every frame's
// updates the area is laid over the target again and the drawn corners follow it (RefreshView), so
// a target that moves or animates in with its panel keeps its hole.
// The framework's tutorial namespace uses this same class.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

class GuideMask : public engine::Graphic {
    friend engine::HookAccess;

public:
    // The last mask initialised (a reference: a mask gone with its scene reads as none).
    static inline engine::Ref<GuideMask> Self;

    engine::RectTransform* _target = nullptr;      // the hole's source; null: no hole
    glm::vec2 _targetMin{0.0f}, _targetMax{0.0f};  // the hole's corners in the mask's own units, as last drawn
    engine::RectTransform* _targetArea = nullptr;   // child rectangle that covers the focus

    void Init() { Self = this; }
    // Cuts the hole around `target` (null: no hole, the area moved off the screen).
    void Play(engine::RectTransform* target);
    // Deactivates the mask's object.
    void Close();
    void RefreshView();

    bool IsRaycastLocationValid(glm::vec2 screen) const override;
    void Populate(engine::UiDrawList& list, const engine::RectTransform::Layout& layout, const glm::vec4& tint) const override;

    static constexpr glm::vec2 kOffScreen{1000.0f, 1000.0f};

private:
    void CoverFocus();
    engine::Ref<engine::RectTransform> focus_;

protected:
    void LateUpdate() override;
};

namespace Corvane::Core::Runtime::Tutorial {
using GuideMask = ::GuideMask;
}
