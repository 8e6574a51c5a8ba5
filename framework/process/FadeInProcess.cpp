/*
 * Writes an interpolated opacity to a graphic. Every constructor ends in the one taking both a
 * start and an end alpha, which fills the interpolating base. The timed base then calls
 * TimeUpdated as the fade advances.
 */
#include "framework/process/FadeInProcess.h"

namespace Corvane::Core::Runtime::Process {
namespace {
// A null graphic falls back to the default start, so it is not dereferenced here.
float StartAlpha(const engine::Graphic* graphic, bool fromCurrentAlpha) {
    return fromCurrentAlpha && graphic ? graphic->alpha() : FadeInProcess::kDefaultStart;
}
} // namespace

FadeInProcess::FadeInProcess(float duration, engine::Graphic* graphic)
    : FadeInProcess(duration, graphic, kDefaultStart, kDefaultEnd) {}

FadeInProcess::FadeInProcess(float duration, engine::Graphic* graphic, bool fromCurrentAlpha)
    : FadeInProcess(duration, graphic, StartAlpha(graphic, fromCurrentAlpha), kDefaultEnd) {}

// A float third argument is the end alpha, a bool one picks the start. An int literal converts
// equally well to both and does not compile.
FadeInProcess::FadeInProcess(float duration, engine::Graphic* graphic, float endAlpha)
    : FadeInProcess(duration, graphic, kDefaultStart, endAlpha) {}

FadeInProcess::FadeInProcess(float duration, engine::Graphic* graphic, float startAlpha, float endAlpha)
    : InterpolateProcess(duration, startAlpha, endAlpha), graphic(graphic) {}

FadeInProcess::FadeInProcess(float duration, engine::Graphic* graphic, float endAlpha, bool fromCurrentAlpha)
    : FadeInProcess(duration, graphic, StartAlpha(graphic, fromCurrentAlpha), endAlpha) {}

void FadeInProcess::TimeUpdated() {
    if (engine::Graphic* target = graphic.get()) target->SetAlpha(CurrentValue());
}

} // namespace Corvane::Core::Runtime::Process
