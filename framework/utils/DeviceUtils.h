#pragma once
// Screen-size questions a layout may ask. Dots per inch come from the display; a display that
// reports none (0 or less) has no known physical size and counts as a phone.
namespace Corvane::Core::Runtime::Utils {

enum class DeviceType { Phone, Tablet };

class DeviceUtils {
public:
    // Diagonal in inches of a screen of width x height pixels at dpi dots per inch; 0 when dpi is unknown.
    static float DeviceDiagonalSizeInInches(int width, int height, float dpi);
    // Tablet when the long side over the short side is below 1.8 and the diagonal exceeds 6.5 inches.
    static DeviceType GetDeviceType(int width, int height, float dpi);

    static constexpr float TabletMaxAspectRatio = 1.8f;
    static constexpr float TabletMinDiagonalInches = 6.5f;
};

} // namespace Corvane::Core::Runtime::Utils
