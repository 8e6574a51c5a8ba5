/*
 * Folds the sorted file names and the bytes of each file into one running value, so the order in
 * which the file system lists a folder has no effect on the hash.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {
namespace {
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Fold(std::uint64_t& hash, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // The cast matters where char is signed: byte 0x80 would otherwise widen to a negative
        // number and flip all the upper bits of the hash.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= kFnvPrime;
    }
}
} // namespace

std::uint64_t HashContentDirectory(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), directory, ec).generic_string());
    // Directory iteration has no promised order, while the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::string& name : files) {
        Fold(hash, name.data(), name.size() + 1); // with its terminating zero, so names and bytes never run together
        std::ifstream in(directory / name, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Fold(hash, bytes.data(), bytes.size());
    }
    return hash;
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace app
