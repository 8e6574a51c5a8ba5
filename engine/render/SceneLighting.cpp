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
    // The renderer uses the first enabled sun it finds: this place's sun is the one.
    for (DirectionalLight* other : FindObjectsOfType<DirectionalLight>())
        if (other != sun) other->SetEnabled(false);
    sun->SetEnabled(true);
}

} // namespace engine
