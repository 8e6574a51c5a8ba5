/*
 * Keeps one background element placed behind the latest dimmed panel. Raise moves a panel to the
 * end of a list and Lower drops it, so the last entry is the one to sit behind. Both leave early
 * when the background is unset or is itself the panel.
 */
#include "engine/ui/SharedBackground.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"

namespace engine {

void SharedBackground::Set(UIElement* background, Transform* root) {
    background_ = background;
    root_ = root ? root->gameObject() : nullptr;
    panels_.clear();
    if (background && root) background->transform().SetParent(root, false);
}

void SharedBackground::Raise(UIElement* panel) {
    UIElement* bg = background_.get();
    if (!bg || bg == panel) return;
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [panel](const Ref<UIElement>& p) { return !p || p.get() == panel; }),
                  panels_.end());
    panels_.emplace_back(panel);
    PlaceBehind(panel);
    bg->Show();
}

void SharedBackground::Lower(UIElement* panel) {
    UIElement* bg = background_.get();
    if (!bg || bg == panel) return;
    // Panels hidden without a call here are dropped too, so the last entry left is one still
    // visible.
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                 [panel](const Ref<UIElement>& p) { return !p || p.get() == panel || !p->IsVisible(); }),
                  panels_.end());
    if (panels_.empty()) {
        bg->Hide();
        return;
    }
    PlaceBehind(panels_.back().get());
}

void SharedBackground::PlaceBehind(UIElement* panel) {
    Transform& bg = background_->transform();
    Transform& p = panel->transform();
    if (!p.parent()) return; // a top-level panel: the background stays where it rests
    // Sharing the parent comes first, since the sibling indices below compare only within one
    // list.
    if (bg.parent() != p.parent()) bg.SetParent(p.parent(), false);
    // The index the panel will have once the background is out of the list.
    const int panelIndex = p.GetSiblingIndex() - (bg.GetSiblingIndex() < p.GetSiblingIndex() ? 1 : 0);
    bg.SetSiblingIndex(panelIndex);
}

} // namespace engine
