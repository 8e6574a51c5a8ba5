#pragma once
// The object templates of the application core: "Services" (advertising, remote configuration and
// notifications, made by the start-up hook), "GameManager" (with the content assets) and "SceneViewManager".
#include <filesystem>
#include <string>
#include <memory>

struct ContentAssets;

namespace app {

// `contentDirectory` holds the services' own data (NotificationConfig.json).
// `remoteConfigUrl` is where this run fetches the remote configuration (the setting, or the
// command line's override).
void RegisterCoreTemplates(std::shared_ptr<const ContentAssets> content, const std::filesystem::path& contentDirectory,
                           const std::string& remoteConfigUrl);

} // namespace app
