#include "engine/render/SceneLighting.h"

#include "engine/render/DirectionalLight.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void SceneLighting::Apply() {
    RenderSettings::Current() = settings;
    // The sun hangs on a child, so turning it does not turn the place.
    Transform* sunObject = transform().Find("Sun");
    if (!sunObject) {
        GameObject* made = GameObject::Create("Sun");
        made->transform().SetParent(&transform(), false);
        sunObject = &made->transform();
    }
    DirectionalLight* sun = sunObject->gameObject()->GetComponent<DirectionalLight>();
    if (!sun) sun = sunObject->gameObject()->AddComponent<DirectionalLight>();
    sun->color = sunColor;
    sun->intensity = sunIntensity;
    sun->skyAmbient = skyAmbient;
    sun->groundAmbient = groundAmbient;
    sunObject->SetForward(glm::normalize(sunDirection));
    // This place's sun is the scene's: the other suns go out. A light kept for fewer layers (a
    // preview's) stays, since it wins only on its own layers.
    for (DirectionalLight* other : FindObjectsOfType<DirectionalLight>())
        if (other != sun && (other->cullingMask & sun->cullingMask) == sun->cullingMask) other->SetEnabled(false);
    sun->SetEnabled(true);
}

} // namespace engine
