/*
 * Writes a small picture through WritePng from a kept and from a temporary buffer, compares each
 * byte read back, and checks that a short buffer is refused.
 */
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

// Every pixel different and half transparent: a shifted or mixed channel shows in the read back.
std::vector<std::uint8_t> Picture(int w, int h) {
    std::vector<std::uint8_t> rgba;
    // Colours may wrap in the cast: the last of 15 pixels has blue 14 * 11 + 2 * 70 = 294, stored
    // as 38, while its alpha is 114.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) rgba.push_back(std::uint8_t(c == 3 ? 100 + i : i * 11 + c * 70));
    return rgba;
}

TEST(ImageFile, AScreenshotIsWrittenOpaqueWithItsColoursWhetherItsPixelsAreLentOrGiven) {
    TempFolder dir;
    const int w = 5, h = 3;
    const std::vector<std::uint8_t> original = Picture(w, h);
    for (const bool given : {false, true}) {
        const std::string path = dir.string() + (given ? "/given.png" : "/lent.png");
        std::string error;
        // The original stays const because the comparison below needs it unchanged.
        const bool written = given ? engine::ImageFile::WritePng(path, w, h, Picture(w, h), error)
                                   : engine::ImageFile::WritePng(path, w, h, original, error);
        ASSERT_TRUE(written) << error;
        int rw = 0, rh = 0;
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(engine::ImageFile::ReadPng(path, rw, rh, back, error)) << error;
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        for (size_t i = 0; i < original.size(); ++i)
            EXPECT_EQ(back[i], i % 4 == 3 ? 255 : original[i]) << (given ? "given" : "lent") << " byte " << i;
    }
}

TEST(ImageFile, TooFewPixelsForTheSizeAreRefused) {
    std::string error;
    // 63 bytes, one short of 4 x 4 RGBA; the message tells this refusal from a failure to open the
    // path.
    EXPECT_FALSE(engine::ImageFile::WritePng("/nonexistent/x.png", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4 - 1), error));
    EXPECT_EQ(error, "no picture to write");
}

} // namespace
