#pragma once
// Menus and panels with the game controller: a visible focus frame sits on one button a finger
// could press now (shown, not under a panel, a dim or the fade; through the tutorial's hole only
// its widget); the D-pad moves it to the nearest such button in that direction, A presses it, B
// presses the open panel's way back (close, resume, back, later, OK) and Start resumes from the
// pause panel. While a battle is played (the HUD's Pause can be pressed) the pad's buttons act on
// the HUD instead (player/GamepadInput) and the frame is hidden; it is hidden too with no pad.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}

class GamepadNavigator : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr float kFrameMargin = 12.0f; // canvas units around the focused button
    // Tried in this order for B: the first one a finger could press is pressed.
    static constexpr std::string_view kBackButtons[] = {"SettingsCloseBtn", "ResumeBtn",   "BackBtnShop",
                                                        "BackBtnSelectMode", "LaterBtn",    "WifiOkBtn"};

    engine::RectTransform* focusFrame = nullptr;

    engine::Button* focused() const { return focus_.get(); }
    bool active() const;

    // Of `centres` (screen points), the index of the nearest one lying in direction `dir` from
    // `from`, favouring those straight along it; -1 when none lies that way.
    static int NearestToward(glm::vec2 from, glm::vec2 dir, const std::vector<glm::vec2>& centres);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<engine::Button*> Reachable() const;
    void KeepFocusReachable(const std::vector<engine::Button*>& buttons);
    void Move(glm::vec2 dir, const std::vector<engine::Button*>& buttons);
    void PlaceFrame();

    engine::Ref<engine::Button> focus_;
    glm::vec2 lastFocusAt_{-1.0f};
    bool wasActive_ = false;
};
