#include "app/GameSetup.h"

#include "app/FrameworkTemplates.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Automation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {

bool SetUpGame(engine::Engine& engine, const PlayOptions& options, std::string& error) {
    engine::World& world = engine.world();
    RegisterFrameworkTemplates();
    world.RegisterScene(0, [] { engine::GameObject::Create("LoadingScene"); });
    world.RegisterScene(1, [] { engine::GameObject::Create("MainScene"); });
    engine::Automation::AddStateContributor("scene", [&world](nlohmann::json& state) {
        state["scene"] = world.activeScene();
    });
    return true;
}

} // namespace app
