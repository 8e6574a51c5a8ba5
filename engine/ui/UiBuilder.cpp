/*
 * Assembles interface pieces from game objects and components. Element and Stretched create the
 * placed rectangles, AddImage and AddText put graphics on them, and the Make methods combine these
 * into a button, a panel or a joystick. Each call returns the piece it made, so the caller can go
 * on configuring it.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

namespace engine {

RectTransform* UiBuilder::Element(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, glm::vec2 pivot) {
    RectTransform* rt = RectTransform::Create(std::move(name), parent);
    rt->SetLayout(anchor, anchor, position, size, pivot);
    return rt;
}

RectTransform* UiBuilder::Stretched(std::string name, RectTransform* parent) {
    RectTransform* rt = RectTransform::Create(std::move(name), parent);
    rt->SetStretch();
    return rt;
}

Image* UiBuilder::AddImage(RectTransform* element, std::string sprite, glm::vec4 color) {
    Image* image = element->gameObject()->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

Text* UiBuilder::AddText(RectTransform* element, std::string text, float size, TextAnchor alignment, glm::vec4 color) {
    Text* t = element->gameObject()->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(alignment);
    t->SetColor(color);
    return t;
}

Button* UiBuilder::MakeButton(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, std::string sprite, std::string label, float labelSize) {
    // The default pivot is the middle, so `position` places the button's centre.
    RectTransform* rt = Element(std::move(name), parent, anchor, position, size);
    // Sliced, so button pictures with a border keep their rounded ends at any width.
    AddImage(rt, std::move(sprite))->SetType(Image::Type::Sliced);
    // As a child, the label is drawn after the picture and so on top of it. A press that hits the
    // label still reaches the button, since UISystem looks for a handler up through the parents.
    if (!label.empty()) AddText(Stretched("Text", rt), std::move(label), labelSize);
    return rt->gameObject()->AddComponent<Button>();
}

UIElement* UiBuilder::MakePanel(std::string name, RectTransform* parent, bool visible, bool dimBackground) {
    UIElement* panel = Stretched(std::move(name), parent)->gameObject()->AddComponent<UIElement>();
    panel->SetDimBackground(dimBackground);
    // A new element starts out as Shown, so calling Hide instead would play the out animation and
    // run its listeners.
    panel->SetVisibleImmediately(visible);
    return panel;
}

Joystick* UiBuilder::MakeJoystick(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                                  float diameter) {
    RectTransform* base = Element(std::move(name), parent, anchor, position, {diameter, diameter});
    AddImage(base, "ui_joystick_base");
    // Centred on the base: a diameter of 300 gives a handle 100 wide.
    RectTransform* handle = Element("Handle", base, {0.5f, 0.5f}, {0, 0}, glm::vec2(diameter / 3.0f));
    // The ray cast passes over the handle, so a touch on it lands on the base picture, whose
    // object carries the Joystick.
    AddImage(handle, "ui_joystick_handle")->SetRaycastTarget(false);
    Joystick* stick = base->gameObject()->AddComponent<Joystick>();
    stick->SetHandle(handle);
    return stick;
}

} // namespace engine
