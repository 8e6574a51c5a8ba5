/*
 * Derives an element's rectangle on demand from its anchors, position, size and pivot.
 * ComputeLayout climbs until a parent has no RectTransform, starts there from RootLayout and works
 * back down. Each element's Layout pairs a rectangle in local units, with the pivot at the origin,
 * with a frame that maps those units to screen pixels. Layouts are not kept between calls, so each
 * query repeats the climb and sees changed values at once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* object = GameObject::Create(std::move(name));
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return object->AddComponent<RectTransform>();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Keep the upper-right corner where it is.
    const glm::vec2 max = offsetMax();
    // With the old maximum at 100 and a pivot of 0.5, v = 20 gives size 80 and position 60, so the
    // upper edge stays at 60 + 40 = 100.
    sizeDelta_ = max - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

void RectTransform::SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                              glm::vec2 pivot) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    pivot_ = pivot;
}

void RectTransform::SetStretch() { SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0}); }

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Layout RectTransform::RootLayout() {
    Layout root;
    root.frame.scale = glm::vec2(Canvas::ScaleFactor());
    root.local.size = Canvas::RootSize();
    return root;
}

RectTransform::Layout RectTransform::ParentLayout() const {
    if (const RectTransform* parent = parentRect()) return parent->ComputeLayout();
    return RootLayout();
}

// Finds the point between the anchors that anchoredPosition_ is measured from. In a parent
// spanning 0 to 400, anchors 0.25 and 0.75 lie at 100 and 300, and a pivot of 0.5 gives 200.
glm::vec2 RectTransform::AnchorReference(const UiRect& parentLocal) const {
    const glm::vec2 aMin = parentLocal.min + anchorMin_ * parentLocal.size;
    const glm::vec2 aMax = parentLocal.min + anchorMax_ * parentLocal.size;
    return aMin + (aMax - aMin) * pivot_;
}

RectTransform::Layout RectTransform::ComputeLayout() const { return ComputeLayoutIn(ParentLayout()); }

RectTransform::Layout RectTransform::ComputeLayoutIn(const Layout& parent) const {
    const glm::vec2 anchorSize = (anchorMax_ - anchorMin_) * parent.local.size;
    // sizeDelta_ adds to the anchors' span: anchors 0 and 1 in a parent 400 wide with -20 give
    // 380, while equal anchors make it the size itself.
    const glm::vec2 size = anchorSize + sizeDelta_;
    const glm::vec2 pivotInParent = AnchorReference(parent.local) + anchoredPosition_ + presentationOffset_;
    const glm::vec3 ls = gameObject() ? gameObject()->transform().localScale() : glm::vec3(1.0f);

    Layout out;
    out.frame.offset = parent.frame.Apply(pivotInParent);
    // The element's own scale goes into its frame and not into its size, so it grows about its
    // pivot and its children inherit the scale.
    out.frame.scale = parent.frame.scale * glm::vec2(ls.x, ls.y) * presentationScale_;
    out.local.min = -pivot_ * size;
    out.local.size = size;
    return out;
}

UiRect RectTransform::rect() const { return ComputeLayout().local; }

UiRect RectTransform::worldRect() const {
    const Layout l = ComputeLayout();
    const glm::vec2 a = l.frame.Apply(l.local.min);
    const glm::vec2 b = l.frame.Apply(l.local.max());
    // A negative scale mirrors the rectangle; keep min below max.
    const glm::vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = worldRect();
    return {r.min, glm::vec2(r.min.x, r.max().y), r.max(), glm::vec2(r.max().x, r.min.y)};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const { return ComputeLayout().frame.Invert(screen); }
glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const { return ComputeLayout().frame.Apply(local); }
glm::vec2 RectTransform::lossyScale() const { return ComputeLayout().frame.scale; }

UiRect RectTransform::BoundsRelativeTo(const RectTransform& other) const {
    const Layout mine = ComputeLayout();
    const Frame theirs = other.ComputeLayout().frame;
    // Goes through screen pixels, the space both frames map to, so the two elements need not share
    // a parent.
    const glm::vec2 a = theirs.Invert(mine.frame.Apply(mine.local.min));
    const glm::vec2 b = theirs.Invert(mine.frame.Apply(mine.local.max()));
    const glm::vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

glm::vec2 RectTransform::position() const { return ComputeLayout().frame.offset; }

void RectTransform::SetPosition(glm::vec2 screen) {
    const Layout parent = ParentLayout();
    const glm::vec2 pivotInParent = parent.frame.Invert(screen);
    // Undoes the sum in ComputeLayoutIn, presentationOffset_ included, so that position() then
    // gives the requested point.
    anchoredPosition_ = pivotInParent - AnchorReference(parent.local) - presentationOffset_;
}

glm::vec2 RectTransform::localPosition() const {
    // Leaves presentationOffset_ out, unlike position(), so a value read here can be passed to
    // SetLocalPosition without adding that offset to the stored position.
    return AnchorReference(ParentLayout().local) + anchoredPosition_;
}

void RectTransform::SetLocalPosition(glm::vec2 local) {
    anchoredPosition_ = local - AnchorReference(ParentLayout().local);
}

} // namespace engine
