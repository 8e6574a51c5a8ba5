#pragma once
// The short line of text that goes with a tutorial step ("Tap Battle"), on a bar placed beside
// the widget the step points at and never over it: above it when there is room, else to its left,
// to its right or below, kept inside the screen. It follows the widget while shown (a panel still
// sliding in, a layout mirrored for the left hand) and takes no touches.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Text;
}

class TutorialHint : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr float kGap = 24.0f; // canvas units between the widget and the bar

    engine::Text* hintTxt = nullptr;

    // Shows `text` beside `focus` (or hides the bar when the text is empty or there is no focus).
    void Show(const std::string& text, engine::RectTransform* focus);
    void Hide();
    bool shown() const;

    // Where a bar of `size` goes beside `hole` inside `screen`, `gap` away from it (all in the same
    // units). The first side with room wins; with none, the side with the most room, still clear
    // of the hole.
    static engine::UiRect Place(const engine::UiRect& hole, glm::vec2 size, const engine::UiRect& screen, float gap);

protected:
    void LateUpdate() override;

private:
    void FollowFocus();

    engine::Ref<engine::RectTransform> focus_;
};
