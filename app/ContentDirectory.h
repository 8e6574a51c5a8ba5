#pragma once
// Where the content files are read from: an explicit folder when given (command line), else
// $PRECINCT_CONTENT_DIR, else the source tree's content/ of this build, else content/ beside the
// executable.
#include <filesystem>
#include <string>

namespace app {

std::filesystem::path ResolveContentDirectory(const std::string& override);

} // namespace app
