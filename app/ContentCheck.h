#pragma once
// The whole check of a content folder, as `precinct validate` reports it and as the start-up runs
// it before anything is built: the data files, the animation controllers, the interface's picture
// recipes and the reminder texts. Every error reads "file: JSON path: reason", the file named
// within the folder ("LevelData.json", "animators/Zombie.json").
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentLoadResult.h"

namespace app {

struct ContentCheckResult {
    ContentLoadResult data;          // the data files, read (assets set when they are valid)
    std::size_t animators = 0;       // controllers read without error
    std::vector<std::string> errors; // every error of every file, data files first

    bool ok() const { return errors.empty(); }
};

ContentCheckResult CheckContent(const std::filesystem::path& directory);

} // namespace app
