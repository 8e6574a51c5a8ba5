/*
 * Hands the element's on-screen rectangle, in pixels, to the camera, and leaves the camera as it
 * was when either one is absent.
 */
#include "engine/ui/CameraViewport.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CameraViewport::Apply() {
    Camera* target = camera_.get();
    const RectTransform* element = gameObject()->GetComponent<RectTransform>();
    if (!target || !element) return;
    const UiRect r = element->worldRect();
    target->SetPixelRect({r.min.x, r.min.y, r.size.x, r.size.y});
}

} // namespace engine
