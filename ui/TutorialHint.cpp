/*
 * Keeps the hint bar beside a widget by placing it again in every LateUpdate. Show stores the
 * focus and places the bar at once; FollowFocus measures focus, bar and screen, and the stateless
 * Place picks the side.
 */
#include "ui/TutorialHint.h"

#include <algorithm>
#include <array>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {
// The bar centred on the hole along one axis, pushed inside the screen along it.
float Centred(float holeCenter, float length, float screenMin, float screenMax) {
    const float lo = holeCenter - length / 2;
    // The inner max matters for a bar longer than the screen: std::clamp needs its upper bound not
    // below the lower, and the bar then starts at screenMin. A 200-long bar around a hole centred
    // at 50 would start at -50 and is moved to 0.
    return std::clamp(lo, screenMin, std::max(screenMin, screenMax - length));
}
} // namespace

engine::UiRect TutorialHint::Place(const engine::UiRect& hole, glm::vec2 size, const engine::UiRect& screen, float gap) {
    const glm::vec2 sMin = screen.min, sMax = screen.max();
    const float x = Centred(hole.center().x, size.x, sMin.x, sMax.x);
    const float y = Centred(hole.center().y, size.y, sMin.y, sMax.y);
    struct Side {
        glm::vec2 min;
        float room; // free space on that side of the hole, less the gap
        float need;
    };
    // The order is the order of preference, since the first side that fits is taken.
    const std::array<Side, 4> sides{{
        {{x, hole.max().y + gap}, sMax.y - hole.max().y - gap, size.y},  // above
        {{hole.min.x - gap - size.x, y}, hole.min.x - gap - sMin.x, size.x}, // left
        {{hole.max().x + gap, y}, sMax.x - hole.max().x - gap, size.x},  // right
        {{x, hole.min.y - gap - size.y}, hole.min.y - gap - sMin.y, size.y}, // below
    }};
    const Side* best = &sides[0];
    for (const Side& side : sides) {
        if (side.room >= side.need) return {side.min, size};
        // Sides are compared by shortfall, because need is a height above and below but a width
        // left and right: 80 free of 100 (-20) beats 300 free of 400 (-100). On a tie the earlier
        // side stays.
        if (side.room - side.need > best->room - best->need) best = &side;
    }
    return {best->min, size};
}

void TutorialHint::Show(const std::string& text, engine::RectTransform* focus) {
    if (text.empty() || !focus) {
        Hide();
        return;
    }
    if (hintTxt) hintTxt->SetText(text);
    focus_ = engine::Ref<engine::RectTransform>(focus);
    gameObject()->SetActive(true);
    FollowFocus();
}

void TutorialHint::Hide() {
    focus_ = {};
    gameObject()->SetActive(false);
}

bool TutorialHint::shown() const { return gameObject()->activeInHierarchy(); }

void TutorialHint::LateUpdate() { FollowFocus(); }

void TutorialHint::FollowFocus() {
    engine::RectTransform* focus = focus_.get();
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    // Once the focus is gone the bar keeps its last position.
    if (!focus || !own) return;
    const engine::UiRect screen{{0.0f, 0.0f}, {float(engine::Screen::width()), float(engine::Screen::height())}};
    // Converts kGap from canvas units to the pixels Place works in: at scale 0.5 the gap is 12.
    const float gap = kGap * own->lossyScale().y;
    const engine::UiRect at = Place(focus->worldRect(), own->worldRect().size, screen, gap);
    // The position is that of the pivot, not the corner: a 200 by 100 bar with a centred pivot is
    // set 100 and 50 past its min.
    own->SetPosition(at.min + at.size * own->pivot());
}
