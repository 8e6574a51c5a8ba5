/*
 * Checks how the enemy, player and map tables turn a kind or id into a row: enemy kinds subtract
 * one, Police takes row 0, and map ids are used unchanged.
 */
#include "core/RawEnemyData.h"

#include <gtest/gtest.h>

#include "core/RawMapInfoData.h"
#include "core/RawPlayerData.h"

namespace {

TEST(RawEnemyData, EnemyDataReadsRowKindMinusOne) {
    RawEnemyData data;
    for (int hp : {100, 70, 360, 160}) {
        RawEnemy row;
        row.HP = hp;
        data.rawEnemys.push_back(row);
    }
    EXPECT_EQ(data.GetEnemyData(EnemyType::Zombie1).HP, 100);
    EXPECT_EQ(data.GetEnemyData(EnemyType::Zombie2).HP, 70);
    // Zombie4 is kind 4 and reads row 3, the last of the four.
    EXPECT_EQ(data.GetEnemyData(EnemyType::Zombie4).HP, 160);
}

TEST(RawPlayerData, PoliceReadsRowZero) {
    RawPlayerData data;
    data.rawPlayers.emplace_back();
    data.rawPlayers[0].HP = 100;
    EXPECT_EQ(data.GetPlayerData(PlayerType::Police).HP, 100);
}

TEST(RawMapInfoData, MapInfoIsIndexedByTheMapIdItself) {
    RawMapInfoData data;
    // Ids start at 0, so row 0 is filled too and Map1 reads the second row, at 10.
    for (int id = 0; id < 4; ++id) {
        RawMapInfo row;
        row.MapID = id;
        row.xPosition = 10.0f * static_cast<float>(id);
        data.rawMapInfos.push_back(row);
    }
    EXPECT_FLOAT_EQ(data.GetMapInfo(EnumValue(MapType::Map1)).xPosition, 10.0f);
    EXPECT_FLOAT_EQ(data.GetMapInfo(EnumValue(MapType::Map3)).xPosition, 30.0f);
}

} // namespace
