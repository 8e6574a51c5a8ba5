#pragma once
// Reads a content folder (one JSON file per data asset) into ContentAssets and checks every rule
// the game relies on: stats tables with one row per kind in enumeration order, kind names that
// parse, levels that can finish, map numbers inside the map tables, arsenal lists of known guns,
// a tutorial entry for every step. Bad content is refused as a whole, with every error listed as
// file, JSON path and reason; nothing is half-loaded.
//
// Files (in the folder): GameConfig.json, RawWeaponData.json, RawEnemyData.json, RawPlayerData.json,
// RawMapInfoData.json, RawMoneyBonusData.json, LevelData.json, WeaponArsenalData.json,
// TutorialData.json, SpriteCollection.json, AppSettings.json.
#include <array>
#include <filesystem>
#include <string_view>

#include "core/ContentLoadResult.h"

class ContentLoader {
public:
    static constexpr std::string_view kGameConfigFile = "GameConfig.json";
    static constexpr std::string_view kWeaponFile = "RawWeaponData.json";
    static constexpr std::string_view kEnemyFile = "RawEnemyData.json";
    static constexpr std::string_view kPlayerFile = "RawPlayerData.json";
    static constexpr std::string_view kMapInfoFile = "RawMapInfoData.json";
    static constexpr std::string_view kMoneyFile = "RawMoneyBonusData.json";
    static constexpr std::string_view kLevelFile = "LevelData.json";
    static constexpr std::string_view kArsenalFile = "WeaponArsenalData.json";
    static constexpr std::string_view kTutorialFile = "TutorialData.json";
    static constexpr std::string_view kSpriteFile = "SpriteCollection.json";
    static constexpr std::string_view kSettingsFile = "AppSettings.json";
    // Every file Load reads, in the order it reads them.
    static constexpr std::array<std::string_view, 11> kFiles = {
        kGameConfigFile, kWeaponFile, kEnemyFile,   kPlayerFile,   kMapInfoFile, kMoneyFile,
        kLevelFile,      kArsenalFile, kTutorialFile, kSpriteFile, kSettingsFile};

    // The environment variable that points the game at another content folder.
    static constexpr const char* kContentDirVariable = "PRECINCT_CONTENT_DIR";

    // Where the content lives: $PRECINCT_CONTENT_DIR when set and not empty; else `compiledDefault`
    // when it is an existing folder (the source tree of a developer build); else content/ beside
    // the executable (an installed build).
    static std::filesystem::path FindContentDirectory(const std::filesystem::path& compiledDefault,
                                                      const std::filesystem::path& executableDirectory);

    // Reads and checks every file of `directory`.
    static ContentLoadResult Load(const std::filesystem::path& directory);
    // Load's verdict on `directory` when only the file `name` has changed since it gave `loaded`:
    // that file is read again (and the levels too when it is the map table); a name outside kFiles
    // changes nothing.
    static ContentLoadResult Reload(const std::filesystem::path& directory, std::string_view name, ContentAssets loaded);
};
