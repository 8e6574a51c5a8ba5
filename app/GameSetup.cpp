#include "app/GameSetup.h"

#include <memory>

#include "app/BattleScene.h"
#include "app/BattleAutomation.h"
#include "app/BattleTemplates.h"
#include "app/ContentDirectory.h"
#include "app/CoreStateDump.h"
#include "app/CoreTemplates.h"
#include "app/FrameworkTemplates.h"
#include "app/PlayerTemplates.h"
#include "app/Scenes.h"
#include "app/SoundTemplates.h"
#include "app/UITemplates.h"
#include "core/Bootstrapper.h"
#include "core/ContentLoader.h"
#include "core/SaveSystem.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/net/NetworkMonitor.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

std::shared_ptr<const ContentAssets> LoadContent(const std::filesystem::path& directory, std::string& error) {
    ContentLoadResult result = ContentLoader::Load(directory);
    if (result.ok()) return std::make_shared<const ContentAssets>(std::move(*result.assets));
    error = "the content in " + directory.string() + " is not valid:";
    for (const ContentError& e : result.errors) error += "\n  " + e.ToString();
    return nullptr;
}

// Animation controllers are data that templates name, so they are loaded before any template runs.
bool AddAnimation(engine::Engine& engine, const std::filesystem::path& directory, std::string& error) {
    auto* animation = engine.AddSystem<engine::AnimationSystem>();
    const std::filesystem::path folder = directory / "animators";
    if (!std::filesystem::is_directory(folder)) return true;
    std::vector<std::string> errors;
    if (animation->LoadControllers(folder, &errors)) return true;
    error = "the animation controllers in " + folder.string() + " are not valid:";
    for (const std::string& e : errors) error += "\n  " + e;
    return false;
}

} // namespace

bool SetUpGame(engine::Engine& engine, const PlayOptions& options, std::string& error) {
    // Resolved once: every start-up step reads the same folder.
    const std::filesystem::path directory = ResolveContentDirectory(options.contentDir);
    std::shared_ptr<const ContentAssets> content = LoadContent(directory, error);
    if (!content) return false;
    // Save files that name no key of their own use the one the build ships in its settings.
    SaveSystem::SetDefaultKey(content->appSettings.saveSecretKey);
    if (!AddAnimation(engine, directory, error)) return false;
    engine.AddSystem<engine::TweenManager>();
    engine.AddSystem<engine::CameraBrain>();
    // Reachability is the remote-configuration host answering a connection test (none configured:
    // reachable).
    engine.AddSystem<engine::NetworkMonitor>(engine::NetworkMonitor::HostOf(content->appSettings.remoteConfigUrl),
                                             options.offline);
    // Interface pictures are painted from their recipes when first drawn (never in headless runs).
    engine::UISystem::Require().painter().SetSpriteFile((directory / "sprites.json").string());
    RegisterFrameworkTemplates();
    RegisterCoreTemplates(content, directory);
    RegisterSoundTemplates();
    RegisterBattleTemplates(BattleCatalogue());
    RegisterUITemplates();
    RegisterPlayerTemplates(BattleCatalogue());
    AddBattleAutomation(options);
    RegisterScenes(engine.world(), options.level);
    AddCoreStateContributors();
    Bootstrapper::Execute();
    return true;
}

} // namespace app
