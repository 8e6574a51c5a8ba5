#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas* Canvas::Create(std::string name, int sortingOrder) {
    RectTransform* root = RectTransform::Create(std::move(name));
    root->SetStretch();
    Canvas* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

namespace {
float& InterfaceScale() {
    static float scale = 1.0f;
    return scale;
}
} // namespace

float Canvas::interfaceScale() { return InterfaceScale(); }
void Canvas::SetInterfaceScale(float scale) { InterfaceScale() = scale > 0.0f ? scale : 1.0f; }

float Canvas::ScaleFactor() {
    const float wr = static_cast<float>(Screen::width()) / kReferenceWidth;
    const float hr = static_cast<float>(Screen::height()) / kReferenceHeight;
    // Match the width on windows narrower than 16:9 and the height on wider ones: the canvas is
    // then at least 1920x1080 units both ways, so nothing laid out for the reference leaves the window.
    return std::min(wr, hr) * InterfaceScale();
}

glm::vec2 Canvas::RootSize() {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / ScaleFactor();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::OnEnable() { UISystem::Require().RegisterCanvas(this); }
void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->UnregisterCanvas(this);
}

} // namespace engine
