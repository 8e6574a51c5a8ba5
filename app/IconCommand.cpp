/*
 * Loads the sprite recipes of the content directory, picks one picture out of them by a fixed
 * name, turns its rows over and saves the result as a PNG.
 */
#include "app/IconCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/ContentDirectory.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/SpriteLibrary.h"

namespace app {
namespace {
constexpr const char* kIconSprite = "app_icon";
} // namespace

int RunIcon(const std::string& outPath) {
    const std::string recipes = (ResolveContentDirectory("") / "sprites.json").string();
    std::vector<engine::SpriteError> errors;
    std::optional<engine::SpriteLibrary> library = engine::SpriteLibrary::Load(recipes, errors);
    const engine::SpriteImage* icon = library ? library->Get(kIconSprite) : nullptr;
    // Reached when the library did not load as well as when it holds no usable picture of that
    // name; only the first load error is printed.
    if (!icon) {
        std::fprintf(stderr, "precinct: %s has no valid '%s' picture%s%s\n", recipes.c_str(), kIconSprite,
                     errors.empty() ? "" : ": ", errors.empty() ? "" : errors.front().ToString().c_str());
        return 2;
    }
    // Sprites keep their bottom row first; a PNG starts at the top.
    const std::size_t row = std::size_t(icon->width) * 4;
    std::vector<std::uint8_t> topFirst(icon->rgba.size());
    // With a height of 3, output rows 0, 1 and 2 are copied from source rows 2, 1 and 0.
    for (int y = 0; y < icon->height; ++y)
        std::copy_n(icon->rgba.begin() + std::ptrdiff_t(row * std::size_t(icon->height - 1 - y)), row,
                    topFirst.begin() + std::ptrdiff_t(row * std::size_t(y)));
    std::string error;
    if (!engine::ImageFile::WriteTransparentPng(outPath, icon->width, icon->height, topFirst, error)) {
        std::fprintf(stderr, "precinct: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace app
