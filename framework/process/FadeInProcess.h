#pragma once
// Runs an interface graphic's opacity from a start to an end value over a duration, leaving its
// colour otherwise as it is. Without other values it goes from 1 to 0; "from current alpha"
// starts from the graphic's opacity at construction. A graphic destroyed meanwhile is left alone.
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "framework/process/InterpolateProcess.h"

namespace Corvane::Core::Runtime::Process {

class FadeInProcess : public InterpolateProcess {
public:
    static constexpr float kDefaultStart = 1.0f;
    static constexpr float kDefaultEnd = 0.0f;

    FadeInProcess(float duration, engine::Graphic* graphic);
    FadeInProcess(float duration, engine::Graphic* graphic, bool fromCurrentAlpha);
    FadeInProcess(float duration, engine::Graphic* graphic, float endAlpha);
    FadeInProcess(float duration, engine::Graphic* graphic, float startAlpha, float endAlpha);
    FadeInProcess(float duration, engine::Graphic* graphic, float endAlpha, bool fromCurrentAlpha);

    void TimeUpdated() override;

private:
    engine::Ref<engine::Graphic> graphic;
};

} // namespace Corvane::Core::Runtime::Process
