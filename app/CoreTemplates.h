#pragma once
// The object templates of the application core: "Services" (advertising, remote configuration and
// notifications, made by the start-up hook), "GameManager" (with the content assets) and "SceneViewManager".
#include <filesystem>
#include <memory>

struct ContentAssets;

namespace app {

// `contentDirectory` holds the services' own data (NotificationConfig.json).
void RegisterCoreTemplates(std::shared_ptr<const ContentAssets> content, const std::filesystem::path& contentDirectory);

} // namespace app
