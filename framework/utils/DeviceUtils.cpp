/*
 * Classifies a screen by combining its shape in pixels with its physical diagonal.
 */
#include "framework/utils/DeviceUtils.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Core::Runtime::Utils {

float DeviceUtils::DeviceDiagonalSizeInInches(int width, int height, float dpi) {
    // The 0 also fails the minimum diagonal in GetDeviceType, which then answers Phone.
    if (dpi <= 0) return 0;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

DeviceType DeviceUtils::GetDeviceType(int width, int height, float dpi) {
    const float longSide = static_cast<float>(std::max(width, height));
    const float shortSide = static_cast<float>(std::min(width, height));
    // Guards the division below. Ordering the sides first makes the result independent of
    // rotation.
    if (shortSide <= 0) return DeviceType::Phone;
    const bool squareEnough = longSide / shortSide < TabletMaxAspectRatio;
    // For example, 2048 x 1536 at 264 dpi has ratio 1.33 and diagonal about 9.7, so it is a
    // Tablet.
    const bool largeEnough = DeviceDiagonalSizeInInches(width, height, dpi) > TabletMinDiagonalInches;
    return squareEnough && largeEnough ? DeviceType::Tablet : DeviceType::Phone;
}

} // namespace Corvane::Core::Runtime::Utils
