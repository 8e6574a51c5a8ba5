#pragma once
// Turns touches on the 3D view into aiming and firing: a finger put down aims at the nearest
// zombie's x and z at the touched height and asks the officer to fire; while a Hold gun fires the
// aim follows the finger's height; lifting the finger ends the request (wherever a finger put down
// on the view lifts). Other fingers over interface elements are ignored. Acts on whichever officer
// the battle controller holds. On desktop the action keys do what the battle HUD's buttons do.
#include <string_view>
#include <vector>

#include "core/MathTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

class GameController;
class PlayerBase;

class InputController : public engine::Component {
    friend engine::HookAccess;

public:
    static constexpr float kRayLength = 1000.0f;
    static constexpr float kDragThreshold = 0.015f;
    static constexpr const char* kHudPanel = "GamePlayPanel";
    static constexpr const char* kHudReload = "ReloadBtn";
    static constexpr const char* kHudKick = "KickBtn";
    static constexpr const char* kHudSwap = "SwapBtn";
    static constexpr const char* kHudPause = "PauseBtn";
    static constexpr const char* kMenuBar = "BottomBar";
    static constexpr const char* kMenuReload = "MenuReloadBtn";
    static constexpr const char* kMenuSwap = "MenuSwapBtn";

    void SetInit(GameController* controller) { gameController = controller; }
    void OnFingerDown(const engine::PointerEvent& finger);
    void OnFingerUpdate(const engine::PointerEvent& finger);
    void OnFingerUp(const engine::PointerEvent& finger);
    // Where the finger's ray meets an aiming surface; the origin when it meets none.
    Vec3 GetMouseWorldPosition(const engine::PointerEvent& finger) const;
    // Presses the named button only where a finger could: shown, and not under a panel, a dim or
    // the fade. True when it was pressed. The keys and the game controller press through it.
    static bool PressButton(std::string_view name);

    int shootRaycastLayer = 0;
    GameController* gameController = nullptr;
    Vec3 mousePos{0.0f};
    float yMouse = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PlayerBase* Officer() const;
    bool IsBlocking(PlayerBase* officer) const;
    static bool OverUI(const engine::PointerEvent& finger);
    void OnPointer(const engine::PointerEvent& e);
    // The desktop's action keys press the buttons of the panel on show: R reload, F or Space kick,
    // Q swap and Escape pause on the battle HUD, R and Q on the menu bar; a key presses a button only
    // where a finger could (on screen, not covered by a panel, no fade running).
    void DesktopKeys();
    // The officer's end of a touch (nothing when there is none or he is dead).
    void EndTouch();

    int listener_ = 0;
    std::vector<int> held_;    // fingers down and not lifted yet
    std::vector<int> onView_;  // of those, the ones put down on the 3D view (not over a widget)
};
