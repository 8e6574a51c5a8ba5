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
    return ContentLoader::FindContentDirectory(std::filesystem::path(PRECINCT_SOURCE_DIR) / "content",
                                               ExecutableDirectory());
}

} // namespace app
