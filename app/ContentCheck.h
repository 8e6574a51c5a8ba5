#pragma once
// The one verdict on a content folder, given by `precinct validate` and by every start of the game
// alike: the data assets (ContentLoader), the animation controllers (each one the game plays
// present, every clip event naming a function its receiver handles), the interface's picture
// recipes (sprites.json) and the reminder texts (NotificationConfig.json). Every fault is one line
// "file: path: reason"; nothing throws.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentAssets.h"

namespace app {

struct ContentVerdict {
    std::optional<ContentAssets> assets; // set only when `errors` is empty
    std::vector<std::string> errors;
    std::size_t animators = 0;           // controllers read
    bool ok() const { return errors.empty() && assets.has_value(); }
};

ContentVerdict CheckContentFolder(const std::filesystem::path& directory);

} // namespace app
