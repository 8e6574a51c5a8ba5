#include "ui/UIMainManager.h"

#include "core/EventManager.h"
#include "core/events/PlayerDieEvent.h"
#include "engine/ui/UISystem.h"
#include "ui/LosePanel.h"

using Corvane::Core::Runtime::EventManager::EventDelegate;
using Corvane::Core::Runtime::EventManager::EventManager;

void UIMainManager::Start() {
    engine::UISystem::Require().background().Set(background, &transform());
    uiViewPrivious_ = UIViewPrevious::Main;
}

void UIMainManager::OnEnable() {
    EventManager::Instance().AddListener(EventDelegate<PlayerDieEvent>(this, &UIMainManager::PlayerDieCallback));
}

void UIMainManager::OnDisable() {
    EventManager::Instance().RemoveListener(EventDelegate<PlayerDieEvent>(this, &UIMainManager::PlayerDieCallback));
}

void UIMainManager::PlayerDieCallback(const PlayerDieEvent&) {
    if (losePanel) losePanel->SetInfo();
}
