#pragma once
// Object templates of the framework's scene singletons.
namespace app {

// "UpdateManager": the tick manager, kept across scene loads.
void RegisterFrameworkTemplates();

} // namespace app
