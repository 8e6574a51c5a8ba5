#pragma once
// Size of the drawable surface in pixels. Headless runs use 1920x1080, the canvas's reference size.
namespace engine {
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
} // namespace engine
