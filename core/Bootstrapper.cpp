/*
 * Loads the services template, makes its object and marks it to outlive scene loads. A missing
 * template is logged and gives null, so the caller can go on without services.
 */
#include "core/Bootstrapper.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

engine::GameObject* Bootstrapper::Execute() {
    auto prefab = engine::Templates::Load(kServicesTemplate);
    if (!prefab) {
        engine::Log::Error(std::string("Bootstrapper: the object template \"") + kServicesTemplate +
                           "\" cannot be found; the game runs without its services.");
        return nullptr;
    }
    engine::GameObject* services = engine::Templates::Instantiate(*prefab);
    if (services) engine::DontDestroyOnLoad(services);
    return services;
}
