/*
 * Ties the player's death to the lose panel: the subscription follows enable and disable, and a
 * death that comes once the battle is won is dropped.
 */
#include "ui/UIMainManager.h"

#include "core/EventManager.h"
#include "core/events/PlayerDieEvent.h"
#include "engine/ui/UISystem.h"
#include "ui/LosePanel.h"
#include "ui/PanelCalls.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void UIMainManager::Start() {
    engine::UISystem::Require().background().Set(background, &transform());
    uiViewPrivious_ = UIViewPrevious::Main;
}

void UIMainManager::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<PlayerDieEvent>::Of<&UIMainManager::PlayerDieCallback>(this));
}

void UIMainManager::OnDisable() {
    // Names the same method and instance as OnEnable, so that the listener added there is the one
    // removed.
    EventManager::Instance().RemoveListener(EventDelegate<PlayerDieEvent>::Of<&UIMainManager::PlayerDieCallback>(this));
}

void UIMainManager::PlayerDieCallback(const PlayerDieEvent&) {
    // One result per battle: an officer who falls after the win has not lost it.
    if (PanelCalls::BattleWon()) return;
    if (losePanel) losePanel->SetInfo();
}
