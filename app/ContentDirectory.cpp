/*
 * Finds the content folder: an explicit override is returned as given, with no test that it
 * exists, and otherwise ContentLoader chooses from the paths derived from the executable.
 */
#include "app/ContentDirectory.h"

#include <system_error>

#include "core/ContentLoader.h"

namespace app {
namespace {
std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}
} // namespace

std::filesystem::path ResolveContentDirectory(const std::string& override) {
    if (!override.empty()) return override;
    const std::filesystem::path exe = ExecutableDirectory();
    return ContentLoader::FindContentDirectory(InstalledContentDirectory(exe), exe);
}

std::filesystem::path InstalledContentDirectory(const std::filesystem::path& executableDirectory) {
    // The ".." is resolved in the text alone, without touching the disk: /usr/bin gives
    // /usr/share/precinct.
    return (executableDirectory / ".." / "share" / "precinct").lexically_normal();
}

} // namespace app
