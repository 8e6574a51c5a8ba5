#pragma once
// The interface root of the main scene: holds every panel, so that panels and the battle
// controller reach each other through UIMainManager::Instance(). It lives and dies with the main
// scene (no singleton attribute): a return home makes every panel afresh.
//
// First frame: hands the shared dim background and its own transform to the interface system, and
// sets `uiViewPrivious` to Main. While enabled it listens to PlayerDieEvent and starts the lose
// panel's result routine on it, whatever panel is on screen.
#include "core/Enums.h"
#include "core/Singleton.h"

namespace engine {
class UIElement;
}
class BottomBar;
class FadeBackground;
class GamePlayPanel;
class LosePanel;
class PanelRating;
class PausePanel;
class SettingsPanel;
class PlayerDieEvent;
class SelectGameModePanel;
class ShopArsenalPanel;
class TutorialPanel;
class WinPanel;

class UIMainManager : public Corvane::Core::Runtime::Singleton::Singleton<UIMainManager> {
public:
    // Editor values, set by the scene builder.
    engine::UIElement* background = nullptr;
    BottomBar* bottomBar = nullptr;
    GamePlayPanel* gamePlayPanel = nullptr;
    FadeBackground* fadeBackground = nullptr;
    LosePanel* losePanel = nullptr;
    WinPanel* winPanel = nullptr;
    ShopArsenalPanel* shopArsenalPanel = nullptr;
    SelectGameModePanel* selectGameModePanel = nullptr;
    PausePanel* pausePanel = nullptr;
    PanelRating* panelRating = nullptr;
    TutorialPanel* tutorialPanel = nullptr;
    SettingsPanel* settingsPanel = nullptr;

    UIViewPrevious uiViewPrivious() const { return uiViewPrivious_; }
    void uiViewPrivious(UIViewPrevious view) { uiViewPrivious_ = view; }

    void Init() override {}

    void PlayerDieCallback(const PlayerDieEvent& e);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIViewPrevious uiViewPrivious_ = UIViewPrevious::None;
};
