/*
 * Gives a level's money for a win or a loss.
 */
#include "core/RawMoneyBonusData.h"

#include <algorithm>
#include <cassert>

int RawMoneyBonusData::GetMoney(bool isWin, int gameLevel) const {
    assert(!rawMoneyBonuss.empty() && "money table is empty");
    if (rawMoneyBonuss.empty()) return 0;
    // With 3 rows, level 7 reads row 2 and level -1 row 0.
    const RawMoneyBonus& row = rawMoneyBonuss[std::clamp(gameLevel, 0, static_cast<int>(rawMoneyBonuss.size()) - 1)];
    return isWin ? row.MoneyWin : row.MoneyLose;
}
