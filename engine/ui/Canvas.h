#pragma once
// The top of a tree of interface elements. It covers the whole screen and is laid out in canvas
// units of a 1920x1080 reference resolution, scaled to the window: the scale factor is the smaller
// of the width and height ratios (the width is matched on windows narrower than 16:9, the height on
// wider ones), so a 16:9 window maps exactly and any other shape widens or heightens the canvas
// beyond the reference instead of cropping it: whatever fits the reference stays in the window.
// Canvases are drawn in order of `sortingOrder` (then creation order), each in hierarchy order:
// later elements are drawn over earlier ones and take pointer events first.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    // Makes an active top-level object with a full-screen RectTransform and a Canvas.
    static Canvas* Create(std::string name, int sortingOrder = 0);

    // Screen pixels per canvas unit for the current screen size, times the interface scale.
    static float ScaleFactor();
    // The player's interface scale (1 = as laid out; 1.3 draws everything 30 % larger, so the canvas
    // holds 1/1.3 as many units each way). It is the one factor beyond the window's own.
    static float interfaceScale();
    static void SetInterfaceScale(float scale);
    // The canvas's size in canvas units (1920x1080 for a 16:9 screen).
    static glm::vec2 RootSize();
    // Canvas units (origin bottom-left) to screen pixels, and back.
    static glm::vec2 CanvasToScreen(glm::vec2 canvas) { return canvas * ScaleFactor(); }
    static glm::vec2 ScreenToCanvas(glm::vec2 screen) { return screen / ScaleFactor(); }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    RectTransform* rectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

} // namespace engine
