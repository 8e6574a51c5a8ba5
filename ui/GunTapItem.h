#pragma once
// A category tab of the arsenal. A tap on a tab with a category raises GunCategorySelectEvent; the
// panel then marks it selected and fills the cells.
#include "core/Enums.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}

class GunTapItem : public engine::Component {
public:
    engine::Text* gunTitle = nullptr;
    engine::Image* bgNormal = nullptr;
    WeaponCategoryType type = WeaponCategoryType::None;  // set by the panel

    void SetInfo(WeaponCategoryType category) { type = category; }
    void SetSelect();
    void SetNormal();
    void OnSelect();
};
