#pragma once
// Every data asset read from the content folder, named as the application manager holds them.
#include "core/AppSettings.h"
#include "core/GameConfig.h"
#include "core/LevelData.h"
#include "core/RawEnemyData.h"
#include "core/RawMapInfoData.h"
#include "core/RawMoneyBonusData.h"
#include "core/RawPlayerData.h"
#include "core/RawWeaponData.h"
#include "core/SpriteCollection.h"
#include "core/TutorialData.h"
#include "core/WeaponArsenalData.h"

struct ContentAssets {
    GameConfig gameConfig;
    RawWeaponData weaponData;
    RawEnemyData enemyData;
    RawPlayerData playerData;
    LevelData levelData;
    RawMapInfoData mapInfo;
    WeaponArsenalData weaponArsenalData;
    RawMoneyBonusData moneyData;
    TutorialData tutorialData;
    SpriteCollection spriteCollection;
    AppSettings appSettings;
};
