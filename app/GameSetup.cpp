#include "app/GameSetup.h"

#include <memory>
#include <utility>

#include "app/BattleScene.h"
#include "app/BattleAutomation.h"
#include "app/BattleTemplates.h"
#include "app/ContentCheck.h"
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
#include "engine/ads/DesktopAdNetwork.h"
#include "engine/random/Random.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/net/NetworkMonitor.h"
#include "engine/render/Painter2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "services/AppOpenAdManager.h"

namespace app {
namespace {

// The start runs the whole check validate runs, so a folder validate refuses never starts. The
// animation controllers the check read come out in `controllers`.
std::shared_ptr<const ContentAssets> LoadContent(const std::filesystem::path& directory,
                                                 std::vector<std::shared_ptr<engine::AnimatorController>>& controllers,
                                                 std::string& error) {
    ContentCheckResult check = CheckContent(directory);
    if (check.ok()) {
        controllers = std::move(check.controllers);
        return std::make_shared<const ContentAssets>(std::move(*check.data.assets));
    }
    error = "the content in " + directory.string() + " is not valid:";
    for (const std::string& e : check.errors) error += "\n  " + e;
    return nullptr;
}

// Animation controllers are data that templates name, so they are there before any template runs.
// They are the check's, read once: its loader starts from the same generic poses as the system's.
void AddAnimation(engine::Engine& engine, std::vector<std::shared_ptr<engine::AnimatorController>> controllers) {
    auto* animation = engine.AddSystem<engine::AnimationSystem>();
    for (auto& controller : controllers) animation->AddController(std::move(controller));
}

// The desktop ad network serves the house ads; the services object finds it when it wakes.
void AddAdNetwork(engine::Engine& engine, const AppSettings& settings, const PlayOptions& options) {
    engine::ads::DesktopAdNetwork::Settings ads;
    ads.fill = options.adsFill.value_or(settings.adsFill);
    // Ad fill is one of the game's draws: from its one generator, so a seed and the inputs decide it.
    ads.random = [] { return static_cast<double>(engine::Random::Value()); };
    // Headless runs and bots have no player to close an ad: a viewer closes each one as soon as
    // it may (after its countdown, or at the end of a video).
    ads.autoClose = !options.playerWatchesAds || options.bot != "none";
    for (const HouseAd& ad : settings.houseAds)
        ads.creatives.push_back({ad.headline, ad.body, ad.callToAction, ad.advertiser, ad.icon, ad.picture});
    engine.AddSystem<engine::ads::DesktopAdNetwork>(std::move(ads));
    AppOpenAdManager::Instance().Reset(); // an ad of an earlier run in this process belongs to its network
}

} // namespace

bool SetUpGame(engine::Engine& engine, const PlayOptions& options, std::string& error) {
    // Resolved once: every start-up step reads the same folder.
    const std::filesystem::path directory = ResolveContentDirectory(options.contentDir);
    std::vector<std::shared_ptr<engine::AnimatorController>> controllers;
    std::shared_ptr<const ContentAssets> content = LoadContent(directory, controllers, error);
    if (!content) return false;
    // Past the last level the battle would play level 1 and the profile keep the far number.
    const std::size_t levels = content->levelData.levels.size();
    if (options.level && (*options.level < 1 || static_cast<std::size_t>(*options.level) > levels)) {
        error = "--level " + std::to_string(*options.level) + " does not exist: levels run from 1 to " +
                std::to_string(levels);
        return false;
    }
    // Save files that name no key of their own use the one the build ships in its settings.
    SaveSystem::SetDefaultKey(content->appSettings.saveSecretKey);
    AddAnimation(engine, std::move(controllers));
    engine.AddSystem<engine::TweenManager>();
    engine.AddSystem<engine::CameraBrain>();
    // This run's remote-configuration address: the setting, or the command line's override.
    const std::string remoteConfigUrl = options.remoteConfigUrl.value_or(content->appSettings.remoteConfigUrl);
    // Reachability is the remote-configuration host answering a connection test (none configured:
    // reachable).
    engine.AddSystem<engine::NetworkMonitor>(engine::NetworkMonitor::HostOf(remoteConfigUrl), options.offline);
    // Interface pictures are painted from their recipes when first drawn, or ahead in the loading
    // scene for the first frame's (never in headless runs).
    engine::UISystem::Require().painter().SetSpriteFile((directory / "sprites.json").string());
    engine::Painter2D::SetFontFolder((directory / "fonts").string()); // an install's copies, if any
    RegisterFrameworkTemplates();
    AddAdNetwork(engine, content->appSettings, options);
    RegisterCoreTemplates(content, directory, remoteConfigUrl);
    engine::AudioClipPtr menuMusic = RegisterSoundTemplates();
    RegisterBattleTemplates(BattleCatalogue());
    RegisterUITemplates();
    RegisterPlayerTemplates(BattleCatalogue());
    AddBattleAutomation(options);
    RegisterScenes(engine.world(), options.level, content, std::move(menuMusic));
    AddCoreStateContributors();
    Bootstrapper::Execute();
    return true;
}

} // namespace app
