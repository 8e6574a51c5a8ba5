/*
 * Converts between RGBA pixels in memory and PNG files through the stb libraries. The writers
 * first check that the buffer covers the picture, then encode it as opaque RGB or with its alpha.
 * Failures come back as false with a message; nothing is thrown for them here.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool ImageFile::WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                         std::string& error) {
    // The temporary copy selects the overload that packs in place; passing the parameter itself
    // would call this function again without end.
    return WritePng(path, width, height, std::vector<std::uint8_t>(rgba), error);
}

bool ImageFile::WritePng(const std::string& path, int width, int height, std::vector<std::uint8_t>&& rgba,
                         std::string& error) {
    // The sizes are multiplied as size_t, since the product could overflow an int. A larger buffer
    // is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // The back buffer's alpha is whatever blending left there; a screenshot is opaque. Each pixel
    // moves to an index no later than its own, so the RGB rows are packed in place.
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
        for (int c = 0; c < 3; ++c) rgba[i * 3 + size_t(c)] = rgba[i * 4 + size_t(c)];
    if (!stbi_write_png(path.c_str(), width, height, 3, rgba.data(), width * 3)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ImageFile::WriteTransparentPng(const std::string& path, int width, int height,
                                    const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ImageFile::ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                        std::string& error) {
    int channels = 0;
    // Asking for 4 makes stb expand every picture to RGBA, so the copy below can count on four
    // bytes a pixel whatever the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    rgba.assign(data, data + size_t(width) * size_t(height) * 4);
    // The pixels belong to stb and are released by its own function once copied.
    stbi_image_free(data);
    return true;
}

} // namespace engine
