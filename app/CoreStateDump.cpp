/*
 * Writes the state of the game's long-lived parts into the JSON that automation gathers: scene,
 * profile, settings, ads, remote configuration and scheduled notifications. WriteCoreState is
 * registered once as a contributor and fetches each part through its global instance at the moment
 * it is called. It only reads, and it tests each manager's pointer before use, so it can run at
 * any stage of the start-up.
 */
#include "app/CoreStateDump.h"

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/automation/Automation.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/scene/World.h"
#include "engine/ads/DesktopAdNetwork.h"
#include "engine/core/Engine.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"

namespace app {
namespace {

// Current() is asked only once an engine is known to exist. The result can be null, so callers
// have to test it.
engine::ads::DesktopAdNetwork* Network() {
    return engine::Engine::Exists() ? engine::Engine::Current().GetSystem<engine::ads::DesktopAdNetwork>() : nullptr;
}

// The full-screen ad on screen: "none", "interstitial", "rewarded" or "appOpen".
std::string AdOnScreen() {
    using Kind = engine::ads::DesktopAdNetwork::FullScreen;
    const engine::ads::DesktopAdNetwork* network = Network();
    // A missing network counts as nothing on screen. The None case breaks out to the final return,
    // which gives "none" for both.
    switch (network ? network->showing() : Kind::None) {
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
    case Kind::AppOpen: return "appOpen";
    case Kind::None: break;
    }
    return "none";
}

bool BannerOnScreen() {
    const engine::ads::DesktopAdNetwork* network = Network();
    // The pointer is tested first, so no network reads as no banner.
    return network && network->bannerOnScreen();
}

} // namespace
namespace {

// The keys repeat the members' names, but they are separate strings: renaming a member leaves the
// JSON unchanged, and changing a key changes what readers of the dump find.
nlohmann::json ProfileState(const PlayerProfile& profile) {
    return {
        {"GameLevel", profile.GameLevel},
        {"Money", profile.Money},
        {"weaponEquips", profile.WeaponProfile.weaponEquips},
        {"IsComplete", profile.tutorialProfile.IsComplete},
        {"stepList", profile.tutorialProfile.stepList},
    };
}

nlohmann::json SettingsState(const SettingsProfile& settings) {
    // Written as the member's name, not its number, so the dump stays readable and does not shift
    // if the enum is reordered.
    return {
        {"quality", EnumName(settings.quality)},
        {"fps", settings.fps},
        {"leftHanded", settings.leftHanded},
        {"uiScale", settings.uiScale},
    };
}

// Parts that do not exist yet (a run that ends in the loading scene) are written as null.
void WriteCoreState(nlohmann::json& state) {
    state["scene"] = engine::World::Current().activeScene();
    const SceneViewManager* views = SceneViewManager::Instance();
    // A default-constructed json is null. The other branch is wrapped explicitly because both
    // sides of the conditional need one common type.
    state["sceneView"] = views ? nlohmann::json(EnumName(views->sceneView)) : nlohmann::json();
    const GameManager* manager = GameManager::Instance();
    // Null when there is no manager or when the manager has no profile; the profile and the
    // settings below therefore turn null together.
    const PlayerProfile* profile = manager ? manager->PlayerProfile() : nullptr;
    state["profile"] = profile ? ProfileState(*profile) : nlohmann::json();
    state["settings"] = profile ? SettingsState(profile->settingsProfile) : nlohmann::json();
    const AdsManager* ads = AdsManager::Instance();
    // Most of these values come from the ads manager, but onScreen and bannerOnScreen ask the ad
    // network itself. They can read "none" and false with a manager present if no such network is
    // registered.
    state["ads"] = ads ? nlohmann::json{{"CountOpenGame", ads->CountOpenGame()},
                                        {"IsCanShowAOA", ads->IsCanShowAOA()},
                                        {"_timeCloseIntersAds", ads->timeCloseIntersAds()},
                                        {"_timeShowAOA", ads->timeShowAOA()},
                                        {"_interstitialRetryAttempt", ads->interstitialRetryAttempt()},
                                        {"_rewardedRetryAttempt", ads->rewardedRetryAttempt()},
                                        {"_bannerRetryAttempt", ads->bannerRetryAttempt()},
                                        {"_isCanShowAOAWhenBackToGame", ads->isCanShowAOAWhenBackToGame()},
                                        {"onScreen", AdOnScreen()},
                                        {"bannerOnScreen", BannerOnScreen()}}
                       : nlohmann::json();
    const RemoteConfigControl* config = RemoteConfigControl::Instance();
    // fetchConfigured says merely whether an address is set; the address itself stays out of the
    // dump.
    state["remoteConfig"] = config ? nlohmann::json{{"open_ad_on_off", config->open_ad_on_off},
                                                    {"inter_ad_capping_time", config->inter_ad_capping_time},
                                                    {"open_ad_capping_time", config->open_ad_capping_time},
                                                    {"inter_ad_loop_time", config->inter_ad_loop_time},
                                                    {"OPEN_AD_UNIT_ID", config->OPEN_AD_UNIT_ID},
                                                    {"NATIVE_AD_UNIT_ID", config->NATIVE_AD_UNIT_ID},
                                                    {"fetchConfigured", !config->configUrl.empty()},
                                                    {"lastFetchStatus", config->lastFetchStatus()},
                                                    {"rejectedValues", config->rejectedValues()}}
                                   : nlohmann::json();
    const auto& scheduled = engine::NotificationCenter::scheduled();
    // The list is tested before front(), which is undefined on an empty one; with nothing
    // scheduled, the count is 0 and "first" is null. Otherwise "first" is the front entry's date
    // and time joined by a space.
    state["notifications"] = {{"scheduled", scheduled.size()},
                              {"first", scheduled.empty() ? nlohmann::json()
                                                          : nlohmann::json(scheduled.front().deliveryTime.DateText() + " " +
                                                                           scheduled.front().deliveryTime.TimeText())}};
}

} // namespace

// This just hands over the function. The managers are looked up when it is called, so registering
// does not need them to exist yet.
void AddCoreStateContributors() { engine::Automation::AddStateContributor("core", WriteCoreState); }

} // namespace app
