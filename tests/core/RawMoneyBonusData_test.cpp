/*
 * Checks that the money lookup takes a zero-based level and clamps it to the table: with three
 * rows, levels 3 and 57 read the last row and -1 the first.
 */
#include "core/RawMoneyBonusData.h"

#include <gtest/gtest.h>

namespace {

TEST(RawMoneyBonusData, MoneyReadsTheLevelsRowAndTheLastRowPastTheTable) {
    RawMoneyBonusData data;
    data.rawMoneyBonuss = {{1, 100, 20}, {2, 150, 30}, {3, 200, 40}};
    EXPECT_EQ(data.GetMoney(true, 0), 100);
    EXPECT_EQ(data.GetMoney(false, 0), 20);
    EXPECT_EQ(data.GetMoney(true, 2), 200);
    EXPECT_EQ(data.GetMoney(true, 3), 200);
    EXPECT_EQ(data.GetMoney(false, 57), 40);
    EXPECT_EQ(data.GetMoney(true, -1), 100);
}

} // namespace
