#pragma once
// The whole check of a content folder, as `precinct validate` reports it and as the start-up runs
// it before anything is built: the data files, the animation controllers, the interface's picture
// recipes and the reminder texts. The controllers the game plays must all be there, and every clip
// event must name a function its receiver handles. Every error reads "file: JSON path: reason", the
// file named within the folder ("LevelData.json", "animators/Zombie.json"); nothing throws.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ContentLoadResult.h"

namespace engine {
struct AnimatorController;
}

namespace app {

struct ContentCheckResult {
    ContentLoadResult data;          // the data files, read (assets set when they are valid)
    std::size_t animators = 0;       // controllers read without error
    // CheckContent's controllers as read, their poses the generic ones of a fresh pose library: a
    // start that passed plays these instead of reading the folder again.
    std::vector<std::shared_ptr<engine::AnimatorController>> controllers;
    std::vector<std::string> errors; // every error of every file, data files first

    bool ok() const { return errors.empty(); }
};

ContentCheckResult CheckContent(const std::filesystem::path& directory);

// The checks that read `file` (named within the folder: "LevelData.json", "animators/Zombie.json")
// after it alone changed in a folder that passed and gave `loaded`: a data file is read again into
// `loaded` (ContentLoader::Reload; `data` stays empty for the other files), a controller, the
// picture recipes or the reminder texts alone. A file no check reads passes. The errors are those
// CheckContent would find in the folder now.
ContentCheckResult CheckContentFile(const std::filesystem::path& directory, const std::filesystem::path& file,
                                    const ContentAssets& loaded);

} // namespace app
