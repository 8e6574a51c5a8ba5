/*
 * Turns the loaded content and the service settings into three builder functions, each registered
 * under a name; no object is made until a builder runs. The notification data is read once, up
 * front, and what a builder needs is captured in its closure, so it stays available after the
 * registering call has returned.
 */
#include "app/CoreTemplates.h"

#include "app/BattleScene.h"

#include "core/ContentAssets.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServiceManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigControl.h"

namespace app {
namespace {

// Without its file the game still runs; it just schedules no reminders.
std::shared_ptr<const NotificationConfig> LoadNotifications(const std::filesystem::path& contentDirectory) {
    // A failed load is logged and replaced by an empty configuration, so the result is never null
    // and the builder can dereference it unchecked.
    std::string error;
    auto config = NotificationConfig::Load((contentDirectory / NotificationConfig::kFileName).string(), error);
    if (config) return std::make_shared<const NotificationConfig>(std::move(*config));
    engine::Log::Error("Notifications: " + error + "; no notification is scheduled");
    return std::make_shared<const NotificationConfig>();
}

} // namespace

void RegisterCoreTemplates(std::shared_ptr<const ContentAssets> content, const std::filesystem::path& contentDirectory,
                           const std::string& remoteConfigUrl) {
    std::shared_ptr<const NotificationConfig> notifications = LoadNotifications(contentDirectory);
    // The address is captured by value because the parameter is only a reference; the shared
    // pointers keep the content and notification data alive for as long as the template exists.
    engine::Templates::Register("Services", [notifications, content, url = remoteConfigUrl] {
        const AppSettings& settings = content->appSettings;
        engine::GameObject* services = engine::GameObject::Create("Services");
        // The configuration comes first: the advertising manager reads it on its first frame.
        RemoteConfigControl* config = services->AddComponent<RemoteConfigControl>();
        config->configUrl = url;
        config->defaultOpenAdUnitId = settings.openAdUnitId;
        config->defaultNativeAdUnitId = settings.nativeAdUnitId;
        AdsManager* ads = services->AddComponent<AdsManager>();
        // The values are matched by position, so their order has to follow the fields of the
        // configuration's type.
        ads->configuration = {settings.adSdkKey, settings.bannerAdUnitId, settings.interstitialAdUnitId,
                              settings.rewardedAdUnitId, settings.interstitialLoop};
        services->AddComponent<AnalyticsManager>();
        services->AddComponent<CloudServiceManager>();
        services->AddComponent<NotificationManager>()->data = *notifications;
        return services;
    });
    engine::Templates::Register("GameManager", [content] {
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        GameManager* manager = object->AddComponent<GameManager>();
        manager->SetContent(*content);
        // Only the pool's address is taken. Start-up registers this template before the battle
        // templates fill the pool, which works because the builder hands on a pointer and not a
        // copy.
        manager->objectPool = &BattleCatalogue();
        return object;
    });
    engine::Templates::Register("SceneViewManager", [] {
        engine::GameObject* object = engine::GameObject::Create("SceneViewManager");
        object->AddComponent<SceneViewManager>();
        return object;
    });
}

} // namespace app
