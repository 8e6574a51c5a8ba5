// Checks the picture `precinct screenshot` wrote (CTest runs the command first, under a virtual X
// server, and names the file in PRECINCT_SCREENSHOT); skipped when run on its own.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/ImageFile.h"

TEST(ScreenshotFile, IsAPictureOfTheWholeWindowWithTheSceneDrawnInIt) {
    const char* path = std::getenv("PRECINCT_SCREENSHOT");
    if (!path) GTEST_SKIP() << "run by CTest after the screenshot command";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::ReadPng(path, w, h, rgba, error)) << error;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Not black: the frame was drawn, and read back before the buffers were swapped.
    long long sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    EXPECT_GT(sum / (long long)(w * h), 60);
}
