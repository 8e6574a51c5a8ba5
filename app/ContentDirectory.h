#pragma once
// Where the content files are read from: an explicit folder when given (command line), else
// $PRECINCT_CONTENT_DIR, else the installed layout's share/precinct beside the executable's bin/
// folder, else content/ beside the executable (a build tree links it to the sources' content/).
#include <filesystem>
#include <string>

namespace app {

std::filesystem::path ResolveContentDirectory(const std::string& override);
// <prefix>/share/precinct for an executable in <prefix>/bin.
std::filesystem::path InstalledContentDirectory(const std::filesystem::path& executableDirectory);

} // namespace app
