/*
 * Drives a graphic's opacity along an interpolation. The shorter constructors only work out the
 * missing start or end alpha and delegate to the one taking both. TimeUpdated copies the base's
 * current value to the graphic.
 */
#include "framework/process/FadeOutProcess.h"

namespace Corvane::Core::Runtime::Process {
namespace {
// The opacity is read once, during construction, so later changes to the graphic do not move the
// start.
float StartAlpha(const engine::Graphic* graphic, bool fromCurrentAlpha) {
    return fromCurrentAlpha && graphic ? graphic->alpha() : FadeOutProcess::kDefaultStart;
}
} // namespace

FadeOutProcess::FadeOutProcess(float duration, engine::Graphic* graphic)
    : FadeOutProcess(duration, graphic, kDefaultStart, kDefaultEnd) {}

FadeOutProcess::FadeOutProcess(float duration, engine::Graphic* graphic, bool fromCurrentAlpha)
    : FadeOutProcess(duration, graphic, StartAlpha(graphic, fromCurrentAlpha), kDefaultEnd) {}

FadeOutProcess::FadeOutProcess(float duration, engine::Graphic* graphic, float endAlpha)
    : FadeOutProcess(duration, graphic, kDefaultStart, endAlpha) {}

FadeOutProcess::FadeOutProcess(float duration, engine::Graphic* graphic, float startAlpha, float endAlpha)
    : InterpolateProcess(duration, startAlpha, endAlpha), graphic(graphic) {}

// The last argument's type selects the overload: a bool here chooses the start, while a float in
// that place is the end alpha.
FadeOutProcess::FadeOutProcess(float duration, engine::Graphic* graphic, float endAlpha, bool fromCurrentAlpha)
    : FadeOutProcess(duration, graphic, StartAlpha(graphic, fromCurrentAlpha), endAlpha) {}

void FadeOutProcess::TimeUpdated() {
    if (engine::Graphic* target = graphic.get()) target->SetAlpha(CurrentValue());
}

} // namespace Corvane::Core::Runtime::Process
