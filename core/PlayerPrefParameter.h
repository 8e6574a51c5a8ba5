#pragma once
// Preference keys of the profile and of the sound switches. The tutorial keys live in TutorialProfile.
// These texts are what existing stores hold: never rename them.
class PlayerPrefParameter {
public:
    static constexpr const char* GAME_LEVEL = "g_l";
    static constexpr const char* Money = "money";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* VIBRATION = "vibration";
    static constexpr const char* WEAPON_EQUIP = "w_e";
};
