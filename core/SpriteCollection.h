#pragma once
// Names of the shared interface pictures (content/SpriteCollection.json). Each pair is normal
// first, selected second.
#include <string>
#include <vector>

#include "core/Enums.h"

class SpriteCollection {
public:
    std::string GunCategoryNormal, GunCategorySelect;  // shop category tab
    std::string GunItemNormalBg, GunItemSelectBg;      // shop gun cell background
    std::vector<std::string> gunList;                  // by WeaponType value; entry 0 (None) is empty
    std::string PlayerHpWhile, PlayerHpRed;            // battle health marks
    std::string GameModeNormal, GameModeSelect;        // game-mode item bar
    std::string soundOn, soundOff;                     // sound button

    // The picture of a gun, or "" for None and kinds outside the list.
    const std::string& GunPicture(WeaponType weapon) const;
    const std::string& SoundPicture(bool soundIsOn) const { return soundIsOn ? soundOn : soundOff; }
    const std::string& GameModePicture(bool selected) const { return selected ? GameModeSelect : GameModeNormal; }
    const std::string& GunCategoryPicture(bool selected) const { return selected ? GunCategorySelect : GunCategoryNormal; }
    const std::string& GunItemPicture(bool selected) const { return selected ? GunItemSelectBg : GunItemNormalBg; }
};
