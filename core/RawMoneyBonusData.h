#pragma once
// The money reward table, one row per level in play order. Nothing in the game's flows reads it:
// the money earned in a battle is counted by the battle interface.
#include <vector>

#include "core/RawMoneyBonus.h"

class RawMoneyBonusData {
public:
    std::vector<RawMoneyBonus> rawMoneyBonuss;

    // MoneyWin (isWin) or MoneyLose of row gameLevel (levels count from 0); a level at or past the
    // end of the table reads the last row, a negative level the first.
    int GetMoney(bool isWin, int gameLevel) const;
};
