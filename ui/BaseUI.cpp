/*
 * Ties a panel to the UIElement that animates it. Awake finds the element and subscribes the four
 * hooks to its animation events, Show and Hide pass through to it, and OnDestroy takes the
 * subscriptions back. With no element, Show and Hide do nothing and IsVisible is false.
 */
#include "ui/BaseUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"

bool BaseUI::IsVisible() const { return uiElement && uiElement->IsVisible(); }

void BaseUI::Show() {
    if (uiElement) uiElement->Show();
}

void BaseUI::Hide() {
    if (uiElement) uiElement->Hide();
}

void BaseUI::Awake() {
    if (!uiElement) uiElement = GetComponent<engine::UIElement>();
    if (!uiElement) return;
    // The ids below belong to this element, so OnDestroy goes through bound_ and not the public
    // uiElement, which can be reassigned.
    bound_ = uiElement;
    listenerIds_[0] = uiElement->onInAnimationStart().AddListener([this] { OnInAnimationStart(); });
    listenerIds_[1] = uiElement->onInAnimationFinish().AddListener([this] { OnInAnimationFinish(); });
    listenerIds_[2] = uiElement->onOutAnimationStart().AddListener([this] { OnOutAnimationStart(); });
    listenerIds_[3] = uiElement->onOutAnimationFinish().AddListener([this] { OnOutAnimationFinish(); });
}

void BaseUI::OnDestroy() {
    // The element may outlive the panel (a panel component removed on its own).
    engine::UIElement* element = bound_.get();
    if (!element) return;
    // The listeners capture this; one left behind would call into a destroyed panel.
    element->onInAnimationStart().RemoveListener(listenerIds_[0]);
    element->onInAnimationFinish().RemoveListener(listenerIds_[1]);
    element->onOutAnimationStart().RemoveListener(listenerIds_[2]);
    element->onOutAnimationFinish().RemoveListener(listenerIds_[3]);
}
