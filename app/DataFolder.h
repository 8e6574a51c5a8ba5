#pragma once
// Where the game keeps the player's data: --data-dir, else $XDG_DATA_HOME/precinct, else
// ~/.local/share/precinct. The folder must be absolute; it is created when missing.
#include <optional>
#include <string>

namespace app {

// Returns the folder, or none with `error` set (relative path, cannot be created, no home).
std::optional<std::string> ResolveDataFolder(const std::string& override, std::string& error);

} // namespace app
