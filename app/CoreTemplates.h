#pragma once
// The object templates of the application core: "Services" (advertising and remote configuration,
// made by the start-up hook), "GameManager" (with the content assets) and "SceneViewManager".
#include <memory>

struct ContentAssets;

namespace app {

void RegisterCoreTemplates(std::shared_ptr<const ContentAssets> content);

} // namespace app
