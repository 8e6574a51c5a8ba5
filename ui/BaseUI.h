#pragma once
// Base of every animated panel (menu bar, mode selection, arsenal, HUD, result, pause, tutorial).
// It wraps the UIElement on its own object: Show and Hide animate it in and out, and the element's
// four animation events call the four hooks below, in this order of their slots:
//   OnInAnimationStart, OnInAnimationFinish, OnOutAnimationStart, OnOutAnimationFinish.
// A hidden panel stays active, so its bus listeners keep running (the result panels count kills
// while hidden).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UIElement;
}

class BaseUI : public engine::Component {
public:
    // The panel's element; set by the scene builder, or taken from the same object when it wakes.
    engine::UIElement* uiElement = nullptr;

    engine::UIElement* UiElement() const { return uiElement; }
    bool IsVisible() const;
    // Both animate (never instant); showing a shown panel or hiding a hidden one is left to the element.
    void Show();
    void Hide();
    void CloseUIElement() { Hide(); }

    virtual void OnInAnimationStart() {}
    virtual void OnInAnimationFinish() {}
    virtual void OnOutAnimationStart() {}
    virtual void OnOutAnimationFinish() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIElement> bound_;
    int listenerIds_[4] = {0, 0, 0, 0};
};
