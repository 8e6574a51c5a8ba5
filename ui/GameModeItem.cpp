/*
 * Keeps the highlight of one row in step with the chosen mode. OnSelect does not paint the row
 * itself: it raises the event, and the callback of each listening row, the tapped one included,
 * sets or clears its own bar. Rows listen only while enabled.
 */
#include "ui/GameModeItem.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/SelectGameModeEvent.h"
#include "engine/ui/Image.h"
#include "ui/PanelCalls.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void GameModeItem::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<SelectGameModeEvent>::Of<&GameModeItem::SelectGameModeCallback>(this));
}

void GameModeItem::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<SelectGameModeEvent>::Of<&GameModeItem::SelectGameModeCallback>(this));
}

// Clears the highlight without raising an event, so other rows are untouched.
void GameModeItem::SetInfo() { SetBar(false); }

void GameModeItem::OnSelect() {
    EventManager::Instance().Raise(SelectGameModeEvent(gameModeType));
    PanelCalls::MarkTutorialStep(TutorialStepType::SelectGameMode);
    PanelCalls::PlayClick();
}

void GameModeItem::SelectGameModeCallback(const SelectGameModeEvent& e) { SetBar(e.GameMode == gameModeType); }

void GameModeItem::SetBar(bool selected) {
    // Without a bar or a GameManager the picture stays as it was.
    if (bar && GameManager::Instance()) bar->SetSprite(GameManager::Instance()->spriteCollection.GameModePicture(selected));
}
