/*
 * Picks one candidate folder, then checks that it is absolute, creates it and returns it as
 * normalised text. A candidate that fails a check ends the search with an error; the next source
 * is not tried.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace app {

std::optional<std::string> ResolveDataFolder(const std::string& override, std::string& error) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (!override.empty()) {
        // An override is used as given, with no "precinct" appended, whereas XDG_DATA_HOME=/data
        // gives /data/precinct. A variable that is set but empty counts as unset.
        folder = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "precinct";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "precinct";
    } else {
        error = "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set";
        return std::nullopt;
    }
    if (!folder.is_absolute()) {
        error = "the data folder must be an absolute path, not '" + folder.string() + "'";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = "the data folder " + folder.string() + " cannot be created: " + ec.message();
        return std::nullopt;
    }
    // This tidies the text only: /data/./a/../precinct becomes /data/precinct, and symbolic links
    // are not resolved.
    return folder.lexically_normal().string();
}

} // namespace app
