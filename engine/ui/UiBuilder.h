#pragma once
// Short ways to put the usual interface pieces together in template builders: an element placed
// by anchors, a picture, a label, a button with a picture and a label, an animated panel and the
// on-screen stick. Positions and sizes are canvas units (1920x1080 reference).
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Image;
class Joystick;
class RectTransform;
class Text;
class UIElement;

class UiBuilder {
public:
    // An element whose pivot sits at `position` from the anchor point `anchor` (both anchors at
    // that point, so its size is `size`).
    static RectTransform* Element(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
    // An element covering its parent.
    static RectTransform* Stretched(std::string name, RectTransform* parent);

    static Image* AddImage(RectTransform* element, std::string sprite, glm::vec4 color = glm::vec4(1.0f));
    static Text* AddText(RectTransform* element, std::string text, float size,
                         TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec4 color = glm::vec4(1.0f));

    // A button with a picture (sliced); with a non-empty `label`, a child "Text" element covering it.
    static Button* MakeButton(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size, std::string sprite, std::string label = "", float labelSize = 40.0f);

    // A panel covering its parent, shown or hidden from the start (without animation).
    static UIElement* MakePanel(std::string name, RectTransform* parent, bool visible, bool dimBackground = false);

    // A round stick of the given diameter with a handle a third as wide, painted with the
    // "ui_joystick_base" and "ui_joystick_handle" pictures.
    static Joystick* MakeJoystick(std::string name, RectTransform* parent, glm::vec2 anchor, glm::vec2 position,
                                  float diameter);
};

} // namespace engine
