/*
 * Moves a focus among the buttons that can be pressed at the moment. Each active Update collects
 * them afresh, replaces a focus that has left the list, then acts on this frame's pad presses;
 * LateUpdate fits the frame to the result. Losing the active state drops the focus but keeps
 * lastFocusAt_, so the next choice starts near the old place.
 */
#include "ui/GamepadNavigator.h"

#include <cmath>
#include <algorithm>
#include <limits>

#include "engine/input/Gamepad.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/InputController.h"

using engine::Gamepad;
using engine::GamepadButton;

namespace {
glm::vec2 CentreOf(const engine::Button* b) {
    const auto* rt = b->GetComponent<engine::RectTransform>();
    return rt ? rt->worldRect().center() : glm::vec2(0.0f);
}

// A name that finds no element counts as not reachable.
bool NamedReachable(const char* name) {
    const engine::RectTransform* rt = engine::UISystem::FindElement(name);
    return rt && engine::UISystem::IsReachable(*rt);
}
} // namespace

bool GamepadNavigator::active() const {
    // The battle in play: the HUD's buttons are the pad's own, not a menu to walk through.
    return Gamepad::connected() && !NamedReachable(InputController::kHudPause);
}

// Expects dir to have length 1, since both distances are projections on it. Going right from (0,
// 0), a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the first
// wins although it is farther away.
int GamepadNavigator::NearestToward(glm::vec2 from, glm::vec2 dir, const std::vector<glm::vec2>& centres) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    // The direction turned by a quarter: (0, 1) gives (-1, 0).
    const glm::vec2 across(-dir.y, dir.x);
    for (size_t i = 0; i < centres.size(); ++i) {
        const glm::vec2 d = centres[i] - from;
        const float along = glm::dot(d, dir);
        // Drops buttons behind or level with the start, and with them the focused button itself,
        // whose distance is 0.
        if (along <= 1.0f) continue;
        // Sideways distance counts double, so a button straight ahead wins over a nearer one aside.
        const float score = along + 2.0f * std::abs(glm::dot(d, across));
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::vector<engine::Button*> GamepadNavigator::Reachable() const {
    std::vector<engine::Button*> out;
    if (!engine::World::Exists()) return out;
    for (engine::Button* b : engine::World::Current().FindObjectsOfType<engine::Button>()) {
        const auto* rt = b->GetComponent<engine::RectTransform>();
        if (b->interactable() && rt && engine::UISystem::IsReachable(*rt)) out.push_back(b);
    }
    return out;
}

// A focus still in the list stays put, however the other buttons change. The x of lastFocusAt_ is
// negative until a focus has been recorded; until then the search starts mid-screen, at (960, 540)
// in a 1920x1080 window.
void GamepadNavigator::KeepFocusReachable(const std::vector<engine::Button*>& buttons) {
    engine::Button* focus = focus_.get();
    if (focus && std::find(buttons.begin(), buttons.end(), focus) != buttons.end()) return;
    focus_ = {};
    if (buttons.empty()) return;
    // The button nearest the last focus (a panel that opened over it), else the one nearest the
    // middle of the screen.
    const glm::vec2 from = lastFocusAt_.x >= 0.0f ? lastFocusAt_
                                                   : glm::vec2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
    engine::Button* best = buttons.front();
    for (engine::Button* b : buttons)
        if (glm::distance(CentreOf(b), from) < glm::distance(CentreOf(best), from)) best = b;
    focus_ = best;
}

void GamepadNavigator::Move(glm::vec2 dir, const std::vector<engine::Button*>& buttons) {
    engine::Button* focus = focus_.get();
    if (!focus) return;
    std::vector<glm::vec2> centres;
    // One centre per button in the same order, so the index found below fits both lists.
    for (engine::Button* b : buttons) centres.push_back(CentreOf(b));
    const int next = NearestToward(CentreOf(focus), dir, centres);
    // With nothing that way the focus stays; it does not wrap round to the other side.
    if (next >= 0) focus_ = buttons[static_cast<size_t>(next)];
}

void GamepadNavigator::Update() {
    if (!active()) {
        focus_ = {};
        wasActive_ = false;
        return;
    }
    std::vector<engine::Button*> buttons = Reachable();
    // Runs before the early return below, so the frame already shows on the first active frame,
    // while presses count from the next.
    KeepFocusReachable(buttons);
    // The press that opened a panel over the battle (Start on Pause) is not this panel's press.
    if (!wasActive_) {
        wasActive_ = true;
        return;
    }
    // Screen y grows upwards here, so up is +1. Each move starts from the focus the one before it
    // left.
    if (Gamepad::GetButtonDown(GamepadButton::DPadUp)) Move({0, 1}, buttons);
    if (Gamepad::GetButtonDown(GamepadButton::DPadDown)) Move({0, -1}, buttons);
    if (Gamepad::GetButtonDown(GamepadButton::DPadLeft)) Move({-1, 0}, buttons);
    if (Gamepad::GetButtonDown(GamepadButton::DPadRight)) Move({1, 0}, buttons);
    // Recorded after the moves and before A is handled, because the press may close the panel the
    // button sits on.
    if (engine::Button* focus = focus_.get()) lastFocusAt_ = CentreOf(focus);
    // One action per frame: A goes before B, and B before Start.
    if (Gamepad::GetButtonDown(GamepadButton::A)) {
        if (engine::Button* focus = focus_.get()) focus->Press();
    } else if (Gamepad::GetButtonDown(GamepadButton::B)) {
        for (std::string_view name : kBackButtons)
            if (InputController::PressButton(name)) break;
    } else if (Gamepad::GetButtonDown(GamepadButton::Start)) {
        InputController::PressButton("ResumeBtn");
    }
}

// Placed late so that the frame follows changes made during this frame's updates.
void GamepadNavigator::LateUpdate() { PlaceFrame(); }

void GamepadNavigator::PlaceFrame() {
    if (!focusFrame) return;
    engine::Button* focus = focus_.get();
    const auto* rt = focus ? focus->GetComponent<engine::RectTransform>() : nullptr;
    // With no focus the frame's object is switched off, so it cannot linger on an old spot.
    focusFrame->gameObject()->SetActive(rt != nullptr);
    if (!rt) return;
    const engine::UiRect r = rt->worldRect();
    const float scale = engine::Canvas::ScaleFactor();
    // The rectangle is in screen pixels and the size in canvas units, hence the division. At scale
    // 1.5 a button 300 pixels wide gives 200 + 24 = 224 units, which is 336 pixels, 18 to spare on
    // each side.
    focusFrame->SetSizeDelta(r.size / scale + glm::vec2(2.0f * kFrameMargin));
    focusFrame->SetPosition(r.center());
}
