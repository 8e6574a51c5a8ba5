#pragma once
// `precinct validate [DIR]`: loads the content folder with every rule the game checks at start-up,
// prints a summary (levels, waves, turns, zombies, guns) or every error as "file: path: reason".
#include <string>

namespace app {

// `dir` empty: the folder the game would use. Returns 0 for valid content, 1 otherwise.
int RunValidate(const std::string& dir);

} // namespace app
