#pragma once
// The one dim background that panels marked `dimBackground` share. Showing such a panel moves the
// background just behind it (same parent, the sibling before it) and shows it; hiding it moves the
// background behind the most recently shown dimmed panel that is still visible, or hides it when
// there is none. With no background set, dimmed panels simply show without one.
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class UIElement;

class SharedBackground {
public:
    // `root` is where the background rests while no panel holds it (the interface's root).
    void Set(UIElement* background, Transform* root);
    UIElement* background() const { return background_.get(); }

    void Raise(UIElement* panel);
    void Lower(UIElement* panel);

private:
    void PlaceBehind(UIElement* panel);

    Ref<UIElement> background_;
    Ref<GameObject> root_;
    std::vector<Ref<UIElement>> panels_; // dimmed panels shown, oldest first
};

} // namespace engine
