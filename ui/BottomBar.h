#pragma once
// The menu bar over the testing room: the money, the sound switch, Reload and Swap for the officer
// shown in the room, Arsenal, and Battle (which opens the game-mode selection).
//
// Swap steps through a copy of the equipped slots (`weaponTypes`, a None slot included), counting
// from the last time the bar was enabled, so with two guns the presses give slot 2, slot 1, slot 2…
// A swap locks further swaps for 2.2 s. The HUD's Swap and the arsenal's gun cells call OnSwap too.
#include <vector>

#include "core/Enums.h"
#include "engine/routine/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class OnEquipWeaponEvent;

class BottomBar : public BaseUI {
public:
    static constexpr float kSwapLockSeconds = 2.2f;

    engine::Text* moneyTxt = nullptr;
    engine::Image* soundImg = nullptr;
    engine::GameObject* swapWeapongo = nullptr;
    std::vector<WeaponType> weaponTypes;
    int swapCount = 0;
    bool canSwapGun = false;  // true while swapping is locked

    void AddWeaponEquip();
    // Swap shows only when slot 2 holds a gun (a swap to an empty slot would leave the officer unarmed).
    void ShowSwapForSlots();
    void SetMoney();
    void OnSwap();
    void OnReload();
    void OnBattle();
    void OnAsenal();
    void OnSound();
    void OnSettings(); // the gear: opens the settings panel
    void FinishMusicBg();
    // The sound icon from the switch as it stands (the settings panel changes it too).
    void ShowSoundIcon();

    void OnEquipWeaponCallback(const OnEquipWeaponEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine IeUnlockSwap();
};
