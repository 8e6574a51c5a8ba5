#include "ui/GuideMask.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
bool Same(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
} // namespace

void GuideMask::Play(engine::RectTransform* target) {
    gameObject()->SetActive(true);
    if (!_targetArea) return;
    if (!target) {
        _target = nullptr;
        focus_.reset();
        _targetArea->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, kOffScreen, _targetArea->sizeDelta());
        RefreshView();
        return;
    }
    focus_ = target;
    CoverFocus();
    _target = _targetArea;
    RefreshView();
}

void GuideMask::CoverFocus() {
    // The focus may sit anywhere in the interface, so the area takes its place and size on the
    // screen rather than its layout values (a stretched focus has no size of its own).
    engine::RectTransform* focus = focus_.get();
    if (!focus || !_targetArea) return;
    const engine::UiRect screen = focus->worldRect();
    const glm::vec2 scale = rectTransform()->lossyScale();
    _targetArea->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                           {scale.x != 0.0f ? screen.size.x / scale.x : 0.0f, scale.y != 0.0f ? screen.size.y / scale.y : 0.0f});
    _targetArea->SetPosition(screen.center());
}

void GuideMask::LateUpdate() {
    if (_target) CoverFocus();
    RefreshView();
}

void GuideMask::Close() { gameObject()->SetActive(false); }

void GuideMask::RefreshView() {
    glm::vec2 min{0.0f}, max{0.0f};
    if (_target && _target->gameObject()->activeInHierarchy()) {
        const engine::UiRect bounds = _target->BoundsRelativeTo(*rectTransform());
        min = bounds.min;
        max = bounds.max();
    }
    if (Same(min, _targetMin) && Same(max, _targetMax)) return;
    _targetMin = min;
    _targetMax = max;
}

bool GuideMask::IsRaycastLocationValid(glm::vec2 screen) const {
    return !(_target && _targetArea && _targetArea->ContainsScreenPoint(screen));
}

void GuideMask::Populate(engine::UiDrawList& list, const engine::RectTransform::Layout& layout, const glm::vec4& tint) const {
    // A frame of four bands around the hole; with no hole both hole corners are the origin and the
    // bands meet there, covering the whole mask.
    const glm::vec2 outerMin = layout.local.min, outerMax = layout.local.max();
    const glm::vec2 holeMin = glm::clamp(_targetMin, outerMin, outerMax);
    const glm::vec2 holeMax = glm::clamp(_targetMax, outerMin, outerMax);
    engine::UiTriangles triangles;
    triangles.color = color() * tint;
    auto quad = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 p0 = layout.frame.Apply(a), p1 = layout.frame.Apply({b.x, a.y});
        const glm::vec2 p2 = layout.frame.Apply(b), p3 = layout.frame.Apply({a.x, b.y});
        triangles.vertices.insert(triangles.vertices.end(), {p0, p1, p2, p0, p2, p3});
    };
    quad(outerMin, {holeMin.x, outerMax.y});               // left
    quad({holeMax.x, outerMin.y}, outerMax);               // right
    quad({holeMin.x, outerMin.y}, {holeMax.x, holeMin.y}); // below
    quad({holeMin.x, holeMax.y}, {holeMax.x, outerMax.y}); // above
    list.items.emplace_back(std::move(triangles));
}
