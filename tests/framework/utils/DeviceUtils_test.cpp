/*
 * Checks the choice between tablet and phone, made from pixel size and density, against a table of
 * screens, and then the diagonal in inches.
 */
#include "framework/utils/DeviceUtils.h"

#include <gtest/gtest.h>

using namespace Corvane::Core::Runtime::Utils;

TEST(DeviceUtils, TabletNeedsALargeAndSquarishScreen) {
    const struct {
        int width, height;
        float dpi;
        DeviceType expected;
    } cases[] = {
        {2048, 1536, 264, DeviceType::Tablet}, // 9.7 in, 4:3
        {1536, 2048, 264, DeviceType::Tablet}, // portrait reads the same
        {2400, 1080, 400, DeviceType::Phone},  // 6.6 in but 20:9
        {1280, 800, 250, DeviceType::Phone},   // 16:10 but only 6.0 in
        {2048, 1536, 0, DeviceType::Phone},    // unknown density
        {0, 0, 264, DeviceType::Phone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceUtils::GetDeviceType(c.width, c.height, c.dpi), c.expected) << c.width << "x" << c.height;
    // The diagonal in pixels is sqrt(2048² + 1536²) = 2560, and 2560 / 264 gives 9.697 inches.
    EXPECT_NEAR(DeviceUtils::DeviceDiagonalSizeInInches(2048, 1536, 264), 9.697f, 1e-3f);
}
