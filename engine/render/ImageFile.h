#pragma once
// Writes pictures to disk (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ImageFile {
public:
    // RGBA rows, top row first; alpha is written as opaque. False with `error` set on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                         std::string& error);
    // The same, dropping the alpha inside the given pixels instead of a copy of them (a 1280x720
    // screenshot's copy was 2.8 MB at the moment the game's memory peaks).
    static bool WritePng(const std::string& path, int width, int height, std::vector<std::uint8_t>&& rgba,
                         std::string& error);
    // The same with the alpha kept (pictures with transparent parts, such as the application icon).
    static bool WriteTransparentPng(const std::string& path, int width, int height,
                                    const std::vector<std::uint8_t>& rgba, std::string& error);
    // Reads a PNG as RGBA rows, top row first. False with `error` set when it cannot.
    static bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                        std::string& error);
};

} // namespace engine
