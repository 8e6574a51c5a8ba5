#pragma once
// One row of the money reward table.
struct RawMoneyBonus {
    int LeveID = 0;  // not read
    int MoneyWin = 0;
    int MoneyLose = 0;
};
