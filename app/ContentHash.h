#pragma once
// One 64-bit FNV-1a hash of a content folder: every regular file under it, in path order, its path
// relative to the folder and its bytes. A recording or a report names the content it was made with.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

std::uint64_t HashContentDirectory(const std::filesystem::path& directory);
std::string HashText(std::uint64_t hash); // 16 lower-case hex digits

} // namespace app
