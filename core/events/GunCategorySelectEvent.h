#pragma once
// A shop category tab was selected, or the shop opened on its current category.
#include "core/Enums.h"
#include "core/GameEvent.h"

class GunCategorySelectEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit GunCategorySelectEvent(WeaponCategoryType aCategory = WeaponCategoryType::None) : category(aCategory) {}

    WeaponCategoryType category;
};
