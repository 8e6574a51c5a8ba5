#pragma once
// The layout rectangle of an interface element, relative to its parent element's rectangle.
//
// Anchors (minimum and maximum corners, each in [0, 1] of the parent's rectangle) fix a region of
// the parent; the element's size is that region's size plus `sizeDelta`; its pivot (in [0, 1] of
// its own rectangle) sits at the anchor reference point (the pivot's place inside the anchor region)
// plus `anchoredPosition`. All of these are in canvas units (the 1920x1080 reference resolution);
// the transform's local scale (x, y) scales the element and its children about the pivot.
// "World" values are screen pixels with the origin at the bottom-left and y up, as pointer events
// are. An element whose parent has no RectTransform lays out against the whole canvas.
// Rotation is not applied to interface elements. Layout is computed when asked, never cached, so
// there is nothing to rebuild after a change (ForceUpdateRectTransforms exists for callers that
// expect one).
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// An axis-aligned rectangle: x, y of the minimum corner, width and height.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
public:
    // Makes an active object carrying a RectTransform under `parent` (or at the top when null).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    glm::vec3 anchoredPosition3D() const { return {anchoredPosition_, anchoredZ_}; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void SetAnchoredPosition3D(glm::vec3 v) { anchoredPosition_ = {v.x, v.y}; anchoredZ_ = v.z; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    // Edges relative to the anchor corners: offsetMin is the lower-left corner's distance from the
    // minimum anchor, offsetMax the upper-right corner's from the maximum anchor.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // Anchors, pivot and position in one call; `size` is the size when the anchors meet at a point.
    void SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                   glm::vec2 pivot = {0.5f, 0.5f});
    // Stretches over the whole parent with no margin.
    void SetStretch();

    // The element's rectangle in its own units, relative to its pivot (Unity's `rect`).
    UiRect rect() const;
    // The same rectangle in screen pixels.
    UiRect worldRect() const;
    // Lower-left, upper-left, upper-right, lower-right corners in screen pixels.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return worldRect().Contains(screen); }
    // Screen point in the element's own units (pivot at the origin).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // Screen pixels per own unit along x and y (canvas scale times every local scale above).
    glm::vec2 lossyScale() const;
    // Bounds of this rectangle in `other`'s own units.
    UiRect BoundsRelativeTo(const RectTransform& other) const;

    // The pivot in screen pixels (Unity's `position` of an overlay canvas element), and moving the
    // element so its pivot lands on a screen point.
    glm::vec2 position() const;
    void SetPosition(glm::vec2 screen);
    // The pivot relative to the parent's pivot, in the parent's units.
    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 local);

    // A visual offset (canvas units, in the parent's frame) and scale applied on top of the layout
    // without changing it; panel animations slide and zoom through these.
    void SetPresentation(glm::vec2 offset, glm::vec2 scale) { presentationOffset_ = offset; presentationScale_ = scale; }
    glm::vec2 presentationOffset() const { return presentationOffset_; }
    glm::vec2 presentationScale() const { return presentationScale_; }

    void ForceUpdateRectTransforms() {}

    // The nearest ancestor element, or null at the top of a canvas.
    RectTransform* parentRect() const;

    // Maps the element's own units to screen pixels: screen = offset + scale * local.
    struct Frame {
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
        // A collapsed axis (scale 0) maps every screen point to 0 on that axis.
        glm::vec2 Invert(glm::vec2 s) const {
            return {scale.x != 0.0f ? (s.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (s.y - offset.y) / scale.y : 0.0f};
        }
    };
    struct Layout {
        Frame frame;   // own units -> screen
        UiRect local;  // own rectangle relative to the pivot
    };
    Layout ComputeLayout() const;
    // The layout given the parent's, for walks that go down a tree and already know it.
    Layout ComputeLayoutIn(const Layout& parent) const;
    // The layout of the whole canvas: reference units from the screen's lower-left corner.
    static Layout RootLayout();

private:
    // The parent's layout, or that of the whole canvas for a top element.
    Layout ParentLayout() const;
    glm::vec2 AnchorReference(const UiRect& parentLocal) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    float anchoredZ_ = 0.0f;
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 presentationOffset_{0.0f};
    glm::vec2 presentationScale_{1.0f};
};

} // namespace engine
