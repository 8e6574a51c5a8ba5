/*
 * Turns the image's settings and its computed layout into one screen-space quad on the draw list,
 * or none when nothing would show.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::Populate(UiDrawList& list, const RectTransform::Layout& layout, const glm::vec4& tint) const {
    UiQuad q;
    glm::vec2 lo = layout.frame.Apply(layout.local.min);
    glm::vec2 hi = layout.frame.Apply(layout.local.max());
    q.uvMin = {0, 0};
    q.uvMax = {1, 1};
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        const float span = hi[axis] - lo[axis];
        if (fillFromEnd_) {
            // With a fill of 0.25 over 0 to 200, lo moves to 150 and uvMin to 0.75: the picture is
            // cropped, not squeezed.
            lo[axis] = hi[axis] - span * fillAmount_;
            q.uvMin[axis] = 1.0f - fillAmount_;
        } else {
            hi[axis] = lo[axis] + span * fillAmount_;
            q.uvMax[axis] = fillAmount_;
        }
    }
    if (type_ == Type::Sliced) {
        q.sliced = true;
        // The absolute value drops the sign of a mirrored element's scale.
        q.unitScale = glm::abs(layout.frame.scale);
    }
    q.min = lo;
    q.max = hi;
    q.color = color() * tint;
    if (q.color.a <= 0.0f) return;
    q.sprite = sprite_;
    list.items.emplace_back(std::move(q));
}

} // namespace engine
