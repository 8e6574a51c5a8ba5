/*
 * Checks how a SpriteCollection picks a picture name, by a flag for the paired pictures and by
 * weapon value for the gun list.
 */
#include "core/SpriteCollection.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteCollection, PairsPickTheSecondPictureWhenSelectedOrOff) {
    SpriteCollection sprites;
    sprites.soundOn = "on";
    sprites.soundOff = "off";
    sprites.GameModeNormal = "mode";
    sprites.GameModeSelect = "mode-selected";
    // M1911 has the value 1 and finds "pistol". AA12 has the value 10, beyond these three entries,
    // and must give an empty name.
    sprites.gunList = {"", "pistol", "other"};
    EXPECT_EQ(sprites.SoundPicture(true), "on");
    EXPECT_EQ(sprites.SoundPicture(false), "off");
    EXPECT_EQ(sprites.GameModePicture(true), "mode-selected");
    EXPECT_EQ(sprites.GameModePicture(false), "mode");
    EXPECT_EQ(sprites.GunPicture(WeaponType::M1911), "pistol");  // indexed by the kind's value
    EXPECT_EQ(sprites.GunPicture(WeaponType::AA12), "");         // outside the list
}

} // namespace
