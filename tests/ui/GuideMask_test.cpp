/*
 * Checks a full-screen mask that leaves a rectangular hole over a target element. Play names the
 * target, and a frame is stepped before the result is read. Drawing and touch are probed
 * separately, since a hole that is only visible would still swallow taps.
 */
#include "ui/GuideMask.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiFixture.h"

namespace {

// A full-screen mask over a canvas, with a 200x100 target centred at (500, 300).
class GuideMaskTest : public UiTest {
protected:
    GuideMaskTest() {
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        target = Element("Target", canvas->rectTransform(), {500, 300}, {200, 100});
        engine::RectTransform* rt = engine::RectTransform::Create("Mask", canvas->rectTransform());
        rt->SetStretch();
        mask = rt->gameObject()->AddComponent<GuideMask>();
        // The area starts as a 10x10 box at (960, 540), clear of the target, so a hole over the
        // target can't be a leftover of this starting place.
        mask->_targetArea = Element("Area", rt, {960, 540}, {10, 10});
        driver.Step(1);
    }

    // Whether any triangle of the mask's drawing covers the screen point.
    bool Covered(glm::vec2 p) {
        engine::UiDrawList list;
        mask->Populate(list, mask->rectTransform()->ComputeLayout(), glm::vec4(1.0f));
        for (const auto& item : list.items) {
            const auto* tris = std::get_if<engine::UiTriangles>(&item);
            if (!tris) continue;
            // Vertices are read in threes, each three forming one triangle; an incomplete group at
            // the end is skipped.
            for (size_t i = 0; i + 2 < tris->vertices.size(); i += 3) {
                const glm::vec2 a = tris->vertices[i], b = tris->vertices[i + 1], c = tris->vertices[i + 2];
                // Cross product whose sign tells on which side of the line p1-p2 the point q lies.
                auto side = [](glm::vec2 p1, glm::vec2 p2, glm::vec2 q) {
                    return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x);
                };
                const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
                // The point is inside when the three signs don't conflict, whichever way the
                // triangle winds. A zero counts as neither sign, so a point on an edge is covered.
                if (!(neg && pos)) return true;
            }
        }
        return false;
    }

    engine::RectTransform* target;
    GuideMask* mask;
};

TEST_F(GuideMaskTest, TheHoleOverTheTargetIsNeitherDrawnNorTouched) {
    mask->Play(target);
    driver.Step(1);
    struct Case {
        glm::vec2 point;
        bool inHole;
    };
    // The target spans x 400 to 600 and y 250 to 350. So (420, 270) is inside, while (390, 300)
    // and (500, 360) each miss by 10 units.
    for (Case c : {Case{{500, 300}, true}, Case{{420, 270}, true}, Case{{390, 300}, false}, Case{{500, 360}, false},
                   Case{{100, 100}, false}, Case{{1800, 1000}, false}}) {
        EXPECT_EQ(Covered(c.point), !c.inHole) << c.point.x << "," << c.point.y;
        EXPECT_EQ(mask->IsRaycastLocationValid(c.point), !c.inHole) << c.point.x << "," << c.point.y;
    }
}

TEST_F(GuideMaskTest, WithoutATargetTheMaskCoversAndTakesEverything) {
    mask->Play(nullptr);
    driver.Step(1);
    for (glm::vec2 p : {glm::vec2{500, 300}, glm::vec2{960, 540}, glm::vec2{5, 5}}) {
        EXPECT_TRUE(Covered(p)) << p.x << "," << p.y;
        EXPECT_TRUE(mask->IsRaycastLocationValid(p));
    }
}

TEST_F(GuideMaskTest, TheHoleFollowsATargetThatMoves) {
    mask->Play(target);
    driver.Step(1);
    // Play isn't called again, so the mask must pick up the new position by itself within the next
    // frame.
    target->SetAnchoredPosition({1200, 700});
    driver.Step(1);
    EXPECT_FALSE(Covered({1200, 700}));
    EXPECT_TRUE(Covered({500, 300}));
}

} // namespace
