/*
 * Switches a tab's background between two sprites of the game manager's collection and turns a tap
 * into a category event. The tap does not touch the sprite; that is left to the callers of
 * SetSelect and SetNormal.
 */
#include "ui/GunTapItem.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/events/GunCategorySelectEvent.h"
#include "engine/ui/Image.h"
#include "ui/PanelCalls.h"

void GunTapItem::SetSelect() {
    if (bgNormal && GameManager::Instance()) bgNormal->SetSprite(GameManager::Instance()->spriteCollection.GunCategorySelect);
}

void GunTapItem::SetNormal() {
    if (bgNormal && GameManager::Instance()) bgNormal->SetSprite(GameManager::Instance()->spriteCollection.GunCategoryNormal);
}

void GunTapItem::OnSelect() {
    if (type == WeaponCategoryType::None) return;
    Corvane::Core::Runtime::EventManager::EventManager::Instance().Raise(GunCategorySelectEvent(type));
    PanelCalls::MarkTutorialStep(TutorialStepType::ClickSMGCategory);
    PanelCalls::PlayClick();
}
