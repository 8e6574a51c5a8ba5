/*
 * Holds the single shared quality record; Reset overwrites it in place.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

RenderQuality& RenderQuality::Current() {
    static RenderQuality quality;
    return quality;
}

void RenderQuality::Reset() { Current() = RenderQuality{}; }

} // namespace engine
