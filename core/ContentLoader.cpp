/*
 * Turns a folder of JSON files into one ContentAssets, checking values against the limits that the
 * battle and the interface rely on. Load and Reload go through LoadPart, which picks the reader
 * for a file name; LoadFile parses the file and hands its top object to that reader, along with a
 * ContentReader that gathers errors. Readers carry on after most errors, so one run reports many,
 * and a refused value may stay in its struct: assets are handed out only when the error list is
 * empty. The map table has to be read before the levels, whose MapId is checked against its row
 * count.
 */
#include "core/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "core/ContentReader.h"

namespace fs = std::filesystem;

namespace {
using Json = ContentReader::Json;
using Path = std::string;

// Nested calls build the path an error carries: At(At("rawWeapons", 3), "FireType") stands for
// rawWeapons[3].FireType.
Path At(const Path& path, std::string_view key) { return ContentReader::Member(path, key); }
Path At(const Path& path, std::size_t index) { return ContentReader::Element(path, index); }

// Records `reason` at `path` unless the rule holds.
void Rule(ContentReader& r, bool holds, const Path& path, const std::string& reason) {
    // The reason is an ordinary argument, so its text is built even when the rule holds.
    // Expressions in it have to be valid for good values as well as bad ones; ReadSprites clamps
    // an index for this.
    if (!holds) r.Error(path, reason);
}

// Required numeric members with both bounds: every number the battle uses has one, so that no
// content value can make a battle endless, unplayable or overflow the arithmetic done on it.
void IntIn(ContentReader& r, const Json& o, const Path& p, std::string_view key, int& out, int min, int max,
           const std::string& why = "") {
    // The range is tested only after a number was read, so a missing or mistyped member does not
    // get a second error about a value it never gave. Both bounds are allowed values. A number out
    // of range stays in `out`; the recorded error is what keeps it from use.
    if (r.Int(o, p, key, out))
        Rule(r, out >= min && out <= max, At(p, key),
             "must be from " + std::to_string(min) + " to " + std::to_string(max) + (why.empty() ? "" : ": " + why));
}
void FloatIn(ContentReader& r, const Json& o, const Path& p, std::string_view key, float& out, float min, float max,
             const std::string& why = "") {
    // Works as IntIn does. The bounds are printed through ContentError::Number, which writes 0.02
    // where std::to_string would write 0.020000.
    if (r.Float(o, p, key, out))
        Rule(r, out >= min && out <= max, At(p, key),
             "must be from " + ContentError::Number(min) + " to " + ContentError::Number(max) + (why.empty() ? "" : ": " + why));
}
constexpr int kMaxId = 1'000'000;
constexpr int kMaxAmount = 1'000'000;      // health, damage, prices and rewards
constexpr int kMaxZombiesInTurn = 1'000'000;   // a turn the officer cannot clear still ends in time
// Ten turns of kMaxZombiesInTurn reach this exactly; one more zombie takes the level over it.
constexpr int kMaxZombiesInLevel = 10'000'000; // keeps every count and sum far inside 32 bits
constexpr int kMaxZombiesOnScreen = 1'000;     // the stress benchmark's crowd
// A thousand times kMaxAmount, yet still under the 2,147,483,647 that a 32-bit int holds.
constexpr int kMaxOfficerHealth = 1'000'000'000; // a benchmark's officer who never falls

void NonEmptyString(ContentReader& r, const Json& o, const Path& p, std::string_view key, std::string& out) {
    // An empty text is still a valid string to the reader, so it needs a rule of its own.
    if (r.String(o, p, key, out)) Rule(r, !out.empty(), At(p, key), "must not be empty");
}

// The rows of an asset's single table: `root[key]`, which must be an array.
const Json* Table(ContentReader& r, const Json& root, std::string_view key) {
    // An unknown key at the top is reported but does not stop the reading, so errors in the rows
    // show in the same run. A null result means the table is missing or not an array, and callers
    // simply return.
    r.RejectUnknownKeys(root, "", {key});
    const Json* rows = r.Require(root, "", key);
    return rows && r.IsArray(*rows, Path(key)) ? rows : nullptr;
}

// Stats tables hold one row per member of E other than None, in enumeration order (row of kind k
// is k - 1). `kinds[i]` is the parsed kind of row i, or nullopt when it did not parse (reported).
template <class E>
void CheckRowsFollowEnum(ContentReader& r, const Path& table, std::string_view kindKey,
                         const std::vector<std::optional<E>>& kinds) {
    // Three passes: count the kinds and report repeats, report kinds without a row, then check the
    // order if the set is complete. With members 1 to 3, rows 1, 3, 2 pass the first two and get
    // order errors at rows 1 and 2. Rows 1, 1, 3 give a repeat at row 1 and a missing kind 2, and
    // their order is not looked at.
    std::map<E, int> count;
    bool complete = true;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!kinds[i]) {
            complete = false;
            continue;
        }
        // Compared with 2 rather than tested for more than 1, so a kind given three times is
        // reported once, at its second row.
        if (++count[*kinds[i]] == 2) r.Error(At(At(table, i), kindKey), "a second row for " + std::string(EnumName(*kinds[i])));
    }
    for (E member : EnumMembers<E>()) {
        // The member of value 0 is None, which needs no row. For a kind not met, count[member]
        // adds an entry of 0, which the missing-row test below then reads.
        if (EnumValue(member) == 0 || count[member] == 1) continue;
        complete = false;
        if (count[member] == 0) r.Error(table, "no row for " + std::string(EnumName(member)));
    }
    if (!complete) return;  // order errors would only repeat the ones above
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Row 0 must hold the member of value 1, so the cast needs an enumeration that runs
        // without gaps. Dereferencing kinds[i] is valid here because an unparsed kind has cleared
        // `complete` and ended the function above.
        const E expected = static_cast<E>(i + 1);
        Rule(r, *kinds[i] == expected, At(At(table, i), kindKey),
             "row " + std::to_string(i) + " must be " + std::string(EnumName(expected)) +
                 ": rows follow the enumeration order, one per kind");
    }
}

// Reads the kind name of a stats row; the kind is recorded for the order check.
template <class E>
std::optional<E> RowKind(ContentReader& r, const Json& row, const Path& p, std::string_view key, std::string& name) {
    // The row keeps the text in `name` while the caller gets the parsed kind. Nullopt, for a value
    // that is not a string or names no member, later tells CheckRowsFollowEnum to leave the order
    // alone.
    E kind{};
    if (r.String(row, p, key, name) && r.ParseEnumName(name, At(p, key), kind)) return kind;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// GameConfig.json

void ReadGameConfig(ContentReader& r, const Json& root, GameConfig& out) {
    // Without this list a misspelt IsFakeAds would pass unseen, since that member may be left out.
    r.RejectUnknownKeys(root, "", {"dataWeaponX", "enemySpeedX", "distanceEnemyAtk", "enemyForwardNum",
                                   "PercentExplosiveDamage", "gunStart", "IsFakeAds"});
    FloatIn(r, root, "", "dataWeaponX", out.dataWeaponX, 0.01f, 100.0f, "the factor on every gun's damage");
    FloatIn(r, root, "", "enemySpeedX", out.enemySpeedX, 0.5f, 5.0f,
            "zombie speeds are divided by it; outside this they stand still or fly");
    // Zombie4 attacks from 1.5 units nearer; its distance must stay positive.
    FloatIn(r, root, "", "distanceEnemyAtk", out.distanceEnemyAtk, 2.0f, 30.0f,
            "Zombie4 attacks from this distance minus 1.5, and a zombie must reach the officer");
    IntIn(r, root, "", "enemyForwardNum", out.enemyForwardNum, 1, 100);
    // The same test as IntIn from 0 to 100, written out so that the reason can speak of a
    // percentage.
    if (r.Int(root, "", "PercentExplosiveDamage", out.PercentExplosiveDamage)) {
        Rule(r, out.PercentExplosiveDamage >= 0 && out.PercentExplosiveDamage <= 100, "PercentExplosiveDamage",
             "must be a percentage from 0 to 100");
    }
    if (const Json* gun = r.Require(root, "", "gunStart")) r.ReadEnum(*gun, "gunStart", out.gunStart);
    // The one optional member: left out, it keeps the value GameConfig starts with.
    if (root.contains("IsFakeAds")) r.Bool(root, "", "IsFakeAds", out.IsFakeAds);
}

// ---------------------------------------------------------------------------------------------
// AppSettings.json

bool IsLowerHex(const std::string& text) {
    // True for an empty text as well, since there is no character to refuse. Callers therefore
    // test the length too.
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsSdkKey(const std::string& text) {
    // The ranges are spelt out because std::isalnum would make the answer depend on the locale.
    return text.size() == 86 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

bool IsPublisherUnit(const std::string& text) {
    const std::string prefix = "ca-app-pub-";
    // With 11 prefix characters the whole text must be 38 long and the slash sits at index 27. The
    // size is compared first, so that index exists when it is read; rfind(prefix, 0) can match
    // only at the start.
    if (text.size() != prefix.size() + 16 + 1 + 10 || text.rfind(prefix, 0) != 0 || text[prefix.size() + 16] != '/')
        return false;
    // Covers both digit groups in one loop, indices 11 to 37, stepping over the slash already
    // tested at 27.
    for (std::size_t i = prefix.size(); i < text.size(); ++i)
        if (i != prefix.size() + 16 && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

void ReadAppSettings(ContentReader& r, const Json& root, AppSettings& out) {
    // saveSecretKey is the one required member. The others are read when present and otherwise
    // keep the defaults of AppSettings, so a misspelt optional key would go unnoticed but for this
    // list.
    r.RejectUnknownKeys(root, "", {"saveSecretKey", "remoteConfigUrl", "adSdkKey", "bannerAdUnitId", "interstitialAdUnitId",
                                   "rewardedAdUnitId", "openAdUnitId", "nativeAdUnitId", "adsFill", "interstitialLoop",
                                   "houseAds"});
    if (r.String(root, "", "saveSecretKey", out.saveSecretKey)) {
        // The characters themselves are the key's bytes and are not decoded from hexadecimal, so
        // 32 of them make the 32 bytes of an AES-256 key.
        Rule(r, out.saveSecretKey.size() == 32 && IsLowerHex(out.saveSecretKey), "saveSecretKey",
             "must be 32 lowercase hexadecimal characters (an AES-256 key)");
    }
    if (root.contains("remoteConfigUrl") && r.String(root, "", "remoteConfigUrl", out.remoteConfigUrl)) {
        const std::string& url = out.remoteConfigUrl;
        Rule(r, url.empty() || url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("file://", 0) == 0,
             "remoteConfigUrl", "must be empty or an http://, https:// or file:// address");
    }
    if (root.contains("adSdkKey") && r.String(root, "", "adSdkKey", out.adSdkKey))
        Rule(r, IsSdkKey(out.adSdkKey), "adSdkKey", "must be 86 letters, digits or '_'");
    // Pairs of key and target member let three units share one check. A key that is present but
    // empty breaks the length rule; to have no unit, the key is left out.
    for (auto [key, field] : {std::pair{"bannerAdUnitId", &out.bannerAdUnitId}, std::pair{"interstitialAdUnitId", &out.interstitialAdUnitId},
                              std::pair{"rewardedAdUnitId", &out.rewardedAdUnitId}}) {
        if (root.contains(key) && r.String(root, "", key, *field))
            Rule(r, field->size() == 16 && IsLowerHex(*field), key, "must be 16 lowercase hexadecimal characters");
    }
    // The same pattern for the two units written in the longer publisher form.
    for (auto [key, field] : {std::pair{"openAdUnitId", &out.openAdUnitId}, std::pair{"nativeAdUnitId", &out.nativeAdUnitId}}) {
        if (root.contains(key) && r.String(root, "", key, *field))
            Rule(r, IsPublisherUnit(*field), key, "must be ca-app-pub- followed by 16 digits, a slash and 10 digits");
    }
    if (root.contains("adsFill")) {
        // The reader fills a float while adsFill is a double, hence the local. It starts at 1, the
        // same default that AppSettings has.
        float fill = 1.0f;
        if (r.Float(root, "", "adsFill", fill)) Rule(r, fill >= 0.0f && fill <= 1.0f, "adsFill", "must be from 0 to 1");
        out.adsFill = fill;
    }
    if (root.contains("interstitialLoop")) r.Bool(root, "", "interstitialLoop", out.interstitialLoop);
    // The test with contains has to come first: operator[] on a const JSON object requires the key
    // to exist.
    if (root.contains("houseAds") && r.IsArray(root["houseAds"], "houseAds")) {
        const Json& ads = root["houseAds"];
        for (std::size_t i = 0; i < ads.size(); ++i) {
            const Path p = At(Path("houseAds"), i);
            // A bad entry is skipped and the later ones are still read, under their own index in
            // the file.
            if (!r.IsObject(ads[i], p)) continue;
            r.RejectUnknownKeys(ads[i], p, {"headline", "body", "callToAction", "advertiser", "icon", "picture"});
            HouseAd ad;
            NonEmptyString(r, ads[i], p, "headline", ad.headline);
            // The body alone may be empty; the other five texts must hold something.
            r.String(ads[i], p, "body", ad.body);
            NonEmptyString(r, ads[i], p, "callToAction", ad.callToAction);
            NonEmptyString(r, ads[i], p, "advertiser", ad.advertiser);
            NonEmptyString(r, ads[i], p, "icon", ad.icon);
            NonEmptyString(r, ads[i], p, "picture", ad.picture);
            out.houseAds.push_back(std::move(ad));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// RawWeaponData.json

RawWeapon ReadWeaponRow(ContentReader& r, const Json& row, const Path& p, std::optional<WeaponType>& kind) {
    // `kind` carries the parsed WeaponType out for the order check, while the returned row keeps
    // the name as text.
    RawWeapon w;
    r.RejectUnknownKeys(row, p, {"WeaponID", "WeaponType", "Price", "FireType", "FireRate", "Damage",
                                 "DamageHeadShot", "AmmunitionCount", "VibrationMin", "VibrationMax", "CameraShake"});
    IntIn(r, row, p, "WeaponID", w.WeaponID, 0, kMaxId);
    kind = RowKind<WeaponType>(r, row, p, "WeaponType", w.WeaponType);
    IntIn(r, row, p, "Price", w.Price, 0, kMaxAmount);
    FireType fire{};
    // The parsed fire type is dropped. Parsing serves only to report an unknown name, since the
    // row stores the text.
    if (r.String(row, p, "FireType", w.FireType)) r.ParseEnumName(w.FireType, At(p, "FireType"), fire);
    // The value is a pause, so smaller is faster: 0.02 gives up to 50 shots a second, 10 gives six
    // a minute.
    FloatIn(r, row, p, "FireRate", w.FireRate, 0.02f, 10.0f, "seconds between shots");
    IntIn(r, row, p, "Damage", w.Damage, 1, kMaxAmount);
    IntIn(r, row, p, "DamageHeadShot", w.DamageHeadShot, 0, kMaxAmount);
    IntIn(r, row, p, "AmmunitionCount", w.AmmunitionCount, 1, 1000);
    FloatIn(r, row, p, "VibrationMin", w.VibrationMin, 0.0f, 10.0f);
    // Two rules with their own reasons: a minimum of 3 with a maximum of 2 breaks the first, and
    // with a maximum of 12 the second. The maximum needs no test against 0, because VibrationMin
    // is itself held to 0 or more and reported if it is not.
    if (r.Float(row, p, "VibrationMax", w.VibrationMax)) {
        Rule(r, w.VibrationMax >= w.VibrationMin, At(p, "VibrationMax"), "must not be below VibrationMin");
        Rule(r, w.VibrationMax <= 10.0f, At(p, "VibrationMax"), "must be from 0 to 10");
    }
    FloatIn(r, row, p, "CameraShake", w.CameraShake, 0.0f, 2.0f);
    return w;
}

void ReadWeapons(ContentReader& r, const Json& root, RawWeaponData& out) {
    const Json* rows = Table(r, root, "rawWeapons");
    if (!rows) return;
    std::vector<std::optional<WeaponType>> kinds;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Path p = At("rawWeapons", i);
        // Adds an entry even when the row is not an object, so that kinds[i] belongs to row i of
        // the file. An entry left empty keeps the order check off; for a good row, ReadWeaponRow
        // fills it.
        kinds.emplace_back();
        if (r.IsObject((*rows)[i], p)) out.rawWeapons.push_back(ReadWeaponRow(r, (*rows)[i], p, kinds.back()));
    }
    // Has to wait for the end of the loop, because a repeat, a gap or a swap shows only over the
    // whole table.
    CheckRowsFollowEnum<WeaponType>(r, "rawWeapons", "WeaponType", kinds);
}

// ---------------------------------------------------------------------------------------------
// RawEnemyData.json, RawPlayerData.json

void ReadEnemies(ContentReader& r, const Json& root, RawEnemyData& out) {
    const Json* rows = Table(r, root, "rawEnemys");
    if (!rows) return;
    std::vector<std::optional<EnemyType>> kinds;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Path p = At("rawEnemys", i);
        const Json& row = (*rows)[i];
        // Comes before the object test, as in ReadWeapons, so a bad row leaves an empty kind and
        // later rows keep their index.
        kinds.emplace_back();
        if (!r.IsObject(row, p)) continue;
        r.RejectUnknownKeys(row, p, {"ID", "Type", "HP", "Damage", "Speed"});
        RawEnemy e;
        IntIn(r, row, p, "ID", e.ID, 0, kMaxId);
        kinds.back() = RowKind<EnemyType>(r, row, p, "Type", e.Type);
        // Health starts at 1 and damage at 0: a zombie may be harmless but cannot start without
        // health.
        IntIn(r, row, p, "HP", e.HP, 1, kMaxAmount);
        IntIn(r, row, p, "Damage", e.Damage, 0, kMaxAmount);
        // The path agent's speed is the whole part of Speed: below 1 the zombie would never move.
        FloatIn(r, row, p, "Speed", e.Speed, 1.0f, 20.0f, "the path agent's speed in units a second");
        out.rawEnemys.push_back(std::move(e));
    }
    CheckRowsFollowEnum<EnemyType>(r, "rawEnemys", "Type", kinds);
}

void ReadPlayers(ContentReader& r, const Json& root, RawPlayerData& out) {
    const Json* rows = Table(r, root, "rawPlayers");
    if (!rows) return;
    std::vector<std::optional<PlayerType>> kinds;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Path p = At("rawPlayers", i);
        const Json& row = (*rows)[i];
        kinds.emplace_back();
        if (!r.IsObject(row, p)) continue;
        r.RejectUnknownKeys(row, p, {"ID", "Type", "HP", "Speed", "Special", "DamageKick"});
        RawPlayer pl;
        IntIn(r, row, p, "ID", pl.ID, 0, kMaxId);
        kinds.back() = RowKind<PlayerType>(r, row, p, "Type", pl.Type);
        // The officer may have up to kMaxOfficerHealth, far above the kMaxAmount that limits a
        // zombie.
        IntIn(r, row, p, "HP", pl.HP, 1, kMaxOfficerHealth);
        // Backward speed is Speed / 2 in whole units: at 1 the officer could not back off.
        IntIn(r, row, p, "Speed", pl.Speed, 2, 50);
        FloatIn(r, row, p, "Special", pl.Special, -1000.0f, 1000.0f);
        IntIn(r, row, p, "DamageKick", pl.DamageKick, 0, kMaxAmount);
        out.rawPlayers.push_back(std::move(pl));
    }
    CheckRowsFollowEnum<PlayerType>(r, "rawPlayers", "Type", kinds);
}

// ---------------------------------------------------------------------------------------------
// RawMapInfoData.json: indexed by MapId itself, so one row per MapType member, None included.

void ReadMapInfos(ContentReader& r, const Json& root, RawMapInfoData& out) {
    const Json* rows = Table(r, root, "rawMapInfos");
    if (!rows) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Path p = At("rawMapInfos", i);
        const Json& row = (*rows)[i];
        if (!r.IsObject(row, p)) continue;
        r.RejectUnknownKeys(row, p, {"MapID", "yRotate", "xPosition", "yPosition", "zPosition"});
        RawMapInfo m;
        // MapID is the row's own index and not a kind name, so each row can be checked by itself:
        // row 2 must say 2. No pass over the whole table is needed for the order.
        if (r.Int(row, p, "MapID", m.MapID)) {
            Rule(r, m.MapID == static_cast<int>(i), At(p, "MapID"),
                 "must be " + std::to_string(i) + ": rows are indexed by the level's MapId");
        }
        // Measured with the bot: further off, the spawn points leave the walkable ground and the
        // zombies never reach the officer (or the navigation build overflows).
        const std::string offGround = "further, zombies spawn off the walkable ground";
        FloatIn(r, row, p, "yRotate", m.yRotate, -5.0f, 5.0f, "degrees; " + offGround);
        FloatIn(r, row, p, "xPosition", m.xPosition, -10.0f, 10.0f, offGround);
        FloatIn(r, row, p, "yPosition", m.yPosition, -10.0f, 10.0f);
        FloatIn(r, row, p, "zPosition", m.zPosition, -20.0f, 20.0f, offGround);
        out.rawMapInfos.push_back(m);
    }
    // Counts the rows in the file and not those stored, so a row that is not an object does not
    // also make the table look short. Row 0 is never played but must exist, or MapId could not
    // serve as the index.
    Rule(r, rows->size() == EnumCount<MapType>(), "rawMapInfos",
         "expected " + std::to_string(EnumCount<MapType>()) + " rows, one per MapType value from 0 (None, unused) to " +
             std::to_string(EnumCount<MapType>() - 1) + ", found " + std::to_string(rows->size()));
}

// ---------------------------------------------------------------------------------------------
// RawMoneyBonusData.json

void ReadMoney(ContentReader& r, const Json& root, RawMoneyBonusData& out) {
    const Json* rows = Table(r, root, "rawMoneyBonuss");
    if (!rows) return;
    // The loop below does nothing for an empty table, so this rule is what reports it.
    Rule(r, !rows->empty(), "rawMoneyBonuss", "needs at least one row (levels past the table read the last row)");
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Path p = At("rawMoneyBonuss", i);
        const Json& row = (*rows)[i];
        if (!r.IsObject(row, p)) continue;
        r.RejectUnknownKeys(row, p, {"LeveID", "MoneyWin", "MoneyLose"});
        RawMoneyBonus m;
        IntIn(r, row, p, "LeveID", m.LeveID, 0, kMaxId);
        IntIn(r, row, p, "MoneyWin", m.MoneyWin, 0, kMaxAmount);
        IntIn(r, row, p, "MoneyLose", m.MoneyLose, 0, kMaxAmount);
        out.rawMoneyBonuss.push_back(m);
    }
}

// ---------------------------------------------------------------------------------------------
// LevelData.json: either `levels` (waves and turns) or `rawLevelData` (the flat sheet).

// Rules shared by both forms: a level is played on a real map and lets at least one zombie in.
void CheckMapId(ContentReader& r, int mapId, const Path& path, std::size_t mapRows) {
    // Members count from 0 without gaps, so the last value is the count minus one.
    const int lastMap = static_cast<int>(EnumCount<MapType>()) - 1;
    // 0 is None, hence the start at 1. The second test compares with the table: 3 rows have the
    // indices 0 to 2, so MapId 2 passes, while 3 has no row even if the enumeration knows it.
    if (mapId < 1 || mapId > lastMap) {
        r.Error(path, "MapId " + std::to_string(mapId) + " is not a map: use 1 (Map1) to " + std::to_string(lastMap) +
                          " (" + std::string(EnumName(static_cast<MapType>(lastMap))) + ")");
    } else if (static_cast<std::size_t>(mapId) >= mapRows) {
        r.Error(path, "MapId " + std::to_string(mapId) + " has no row in " + std::string(ContentLoader::kMapInfoFile));
    }
}

// Spawn numbers of running zombies count from 1 within the turn.
void CheckRunIndices(ContentReader& r, const std::vector<int>& indices, int count, const Path& path) {
    // In a turn of 5 the list 2, 6, 2 gives two errors: 6 lies outside 1..5 and the second 2 is a
    // repeat. Numbers out of range do not enter the set, so a repeated 6 would be called outside
    // both times.
    std::set<int> seen;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 1 || indices[i] > count) {
            r.Error(At(path, i), "spawn number " + std::to_string(indices[i]) + " outside 1.." + std::to_string(count) +
                                     " (spawns of the turn count from 1)");
        } else if (!seen.insert(indices[i]).second) {
            r.Error(At(path, i), "spawn number " + std::to_string(indices[i]) + " listed twice");
        }
    }
}

void ReadTurn(ContentReader& r, const Json& json, const Path& p, EnemyInfo& turn) {
    r.RejectUnknownKeys(json, p, {"EnemyType", "enemyCount", "EnemyRunAimIndexList"});
    if (const Json* type = r.Require(json, p, "EnemyType")) r.ReadEnum(*type, At(p, "EnemyType"), turn.EnemyType);
    // Two rules instead of one range, so that a count below 1 and a count past the cap each get
    // their own reason.
    if (r.Int(json, p, "enemyCount", turn.enemyCount)) {
        Rule(r, turn.enemyCount >= 1, At(p, "enemyCount"),
             "a turn of " + std::to_string(turn.enemyCount) + " zombies never ends: use at least 1");
        Rule(r, turn.enemyCount <= kMaxZombiesInTurn, At(p, "enemyCount"),
             "must be at most " + std::to_string(kMaxZombiesInTurn) + " zombies in a turn");
    }
    // The list may be left out. It is not checked against a count below 1, where each number would
    // fall outside the range and only add to the error about the count.
    if (json.contains("EnemyRunAimIndexList") &&
        r.IntList(json, p, "EnemyRunAimIndexList", turn.EnemyRunAimIndexList) && turn.enemyCount >= 1) {
        CheckRunIndices(r, turn.EnemyRunAimIndexList, turn.enemyCount, At(p, "EnemyRunAimIndexList"));
    }
}

void ReadWave(ContentReader& r, const Json& json, const Path& p, WaveInfo& wave) {
    r.RejectUnknownKeys(json, p, {"EnemyInfos"});
    const Json* turns = r.Require(json, p, "EnemyInfos");
    const Path tp = At(p, "EnemyInfos");
    // A missing or mistyped list ends the wave here with its error recorded; the rule and the loop
    // below need an array.
    if (!turns || !r.IsArray(*turns, tp)) return;
    Rule(r, !turns->empty(), tp, "a wave needs at least one turn");
    for (std::size_t k = 0; k < turns->size(); ++k) {
        EnemyInfo turn;
        // A turn that is not an object is still stored, with its defaults, so entry k of the wave
        // remains entry k of the file.
        if (r.IsObject((*turns)[k], At(tp, k))) ReadTurn(r, (*turns)[k], At(tp, k), turn);
        wave.EnemyInfos.push_back(std::move(turn));
    }
}

void ReadLevel(ContentReader& r, const Json& json, const Path& p, std::size_t mapRows, LevelInfo& level) {
    r.RejectUnknownKeys(json, p, {"LevelId", "MapId", "MaxEnemyInScreen", "WaveInfos"});
    IntIn(r, json, p, "LevelId", level.LevelId, 0, kMaxId);
    // CheckMapId runs only on a number that was read. mapRows is passed down from Load or Reload
    // and follows the map table they hold.
    if (r.Int(json, p, "MapId", level.MapId)) CheckMapId(r, level.MapId, At(p, "MapId"), mapRows);
    IntIn(r, json, p, "MaxEnemyInScreen", level.MaxEnemyInScreen, 1, kMaxZombiesOnScreen);
    const Json* waves = r.Require(json, p, "WaveInfos");
    const Path wp = At(p, "WaveInfos");
    if (!waves || !r.IsArray(*waves, wp)) return;
    Rule(r, !waves->empty(), wp, "a level needs at least one wave");
    for (std::size_t j = 0; j < waves->size(); ++j) {
        WaveInfo wave;
        // As with turns, a wave that is not an object leaves a default one in its place.
        if (r.IsObject((*waves)[j], At(wp, j))) ReadWave(r, (*waves)[j], At(wp, j), wave);
        level.WaveInfos.push_back(std::move(wave));
    }
}

void ReadStructuredLevels(ContentReader& r, const Json& levels, std::size_t mapRows, LevelData& out) {
    if (!r.IsArray(levels, "levels")) return;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelInfo level;
        // A bad entry still takes its place in `levels`, because CheckLevelTotals names a level by
        // its position.
        if (r.IsObject(levels[i], At("levels", i))) ReadLevel(r, levels[i], At("levels", i), mapRows, level);
        out.levels.push_back(std::move(level));
    }
}

// One enemy group of a sheet row: unused when its type is empty (then count and list must be too).
void ReadRawGroup(ContentReader& r, const Json& row, const Path& p, int g, RawLevel& level) {
    // g counts from 0 and the sheet's columns from 1: g = 1 reads EnemyType2, EnemyCount2 and
    // EnemyRunAnimIdex2.
    const std::string n = std::to_string(g + 1);
    const std::string typeKey = "EnemyType" + n, countKey = "EnemyCount" + n, runKey = "EnemyRunAnimIdex" + n;
    // The array is a temporary holding pointers to the four members. Only the pointer picked by g
    // is followed, so the reference is to `level` itself and stays valid after the array is gone.
    // g must be 0 to 3, as the index is not checked.
    std::string& type = *std::array{&level.EnemyType1, &level.EnemyType2, &level.EnemyType3, &level.EnemyType4}[g];
    int& count = *std::array{&level.EnemyCount1, &level.EnemyCount2, &level.EnemyCount3, &level.EnemyCount4}[g];
    std::vector<int>& run =
        *std::array{&level.EnemyRunAnimIdex1, &level.EnemyRunAnimIdex2, &level.EnemyRunAnimIdex3, &level.EnemyRunAnimIdex4}[g];
    // A column left out counts as good and keeps what RawLevel starts with. False means that the
    // column is there but could not be read.
    const bool typeOk = !row.contains(typeKey) || r.String(row, p, typeKey, type);
    const bool countOk = !row.contains(countKey) || r.Int(row, p, countKey, count);
    const bool runOk = !row.contains(runKey) || r.IntList(row, p, runKey, run);
    // With an unreadable type or count, the rules below would judge a value the sheet never gave.
    if (!typeOk || !countOk) return;
    // A count or a list beside an empty type is reported, since it suggests that the type was
    // forgotten.
    if (type.empty()) {
        Rule(r, count == 0, At(p, countKey), "zombies counted for a group with no " + typeKey);
        Rule(r, run.empty(), At(p, runKey), "running spawns for a group with no " + typeKey);
        return;
    }
    EnemyType kind{};
    // `kind` is not used further: the call is there to report an unknown name. The rules go on
    // after it, so a bad count shows in the same run.
    r.ParseEnumName(type, At(p, typeKey), kind);
    Rule(r, count >= 1, At(p, countKey), "a turn of " + std::to_string(count) + " zombies never ends: use at least 1");
    Rule(r, count <= kMaxZombiesInTurn, At(p, countKey),
         "must be at most " + std::to_string(kMaxZombiesInTurn) + " zombies in a turn");
    // As in ReadTurn, the list is compared only with a count that can hold spawn numbers.
    if (runOk && count >= 1) CheckRunIndices(r, run, count, At(p, runKey));
}

RawLevel ReadRawRow(ContentReader& r, const Json& row, const Path& p, std::size_t mapRows) {
    RawLevel level;
    r.RejectUnknownKeys(row, p, {"MapID", "LevelID", "MaxEnemyInScreen", "WaveId", "EnemyType1", "EnemyType2",
                                 "EnemyType3", "EnemyType4", "EnemyCount1", "EnemyCount2", "EnemyCount3", "EnemyCount4",
                                 "EnemyRunAnimIdex1", "EnemyRunAnimIdex2", "EnemyRunAnimIdex3", "EnemyRunAnimIdex4"});
    if (r.Int(row, p, "MapID", level.MapID)) CheckMapId(r, level.MapID, At(p, "MapID"), mapRows);
    IntIn(r, row, p, "LevelID", level.LevelID, 0, kMaxId);
    IntIn(r, row, p, "MaxEnemyInScreen", level.MaxEnemyInScreen, 1, kMaxZombiesOnScreen);
    IntIn(r, row, p, "WaveId", level.WaveId, 0, kMaxId);
    bool anyTurn = false;
    for (int g = 0; g < RawLevel::kGroups; ++g) {
        ReadRawGroup(r, row, p, g, level);
        // Looks at the text and not at whether it parsed, so a misspelt type is reported as a bad
        // name and not also as a wave without turns.
        anyTurn = anyTurn || !level.GroupType(g).empty();
    }
    Rule(r, anyTurn, p, "a wave needs at least one turn: set EnemyType1 and EnemyCount1");
    return level;
}

// Rows of one level must agree on its map and cap, and name each wave once.
void CheckRawLevelsAgree(ContentReader& r, const std::vector<RawLevel>& rows) {
    // From a LevelID to the index of the first row that has it; later rows are compared with that
    // row.
    std::map<int, std::size_t> firstRowOfLevel;
    std::set<std::pair<int, int>> waves;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RawLevel& row = rows[i];
        const Path p = At(At("rawLevelData", "rawLevels"), i);
        // emplace leaves an existing entry alone. For the LevelIDs 4, 4, 7, 4, rows 0 and 2 come
        // out as first, and rows 1 and 3 are compared with row 0, so the rows of a level need not
        // be adjacent.
        const auto [it, first] = firstRowOfLevel.emplace(row.LevelID, i);
        const RawLevel& head = rows[it->second];
        const std::string headText = " as its first row (rawLevels[" + std::to_string(it->second) + "])";
        Rule(r, first || row.MapID == head.MapID, At(p, "MapID"),
             "level " + std::to_string(row.LevelID) + " must use the same MapID" + headText);
        Rule(r, first || row.MaxEnemyInScreen == head.MaxEnemyInScreen, At(p, "MaxEnemyInScreen"),
             "level " + std::to_string(row.LevelID) + " must use the same MaxEnemyInScreen" + headText);
        // The pair is the key, so wave 1 may appear in many levels but once in each.
        Rule(r, waves.emplace(row.LevelID, row.WaveId).second, At(p, "WaveId"),
             "wave " + std::to_string(row.WaveId) + " of level " + std::to_string(row.LevelID) + " is given twice");
    }
}

void ReadRawLevels(ContentReader& r, const Json& raw, std::size_t mapRows, LevelData& out) {
    if (!r.IsObject(raw, "rawLevelData")) return;
    r.RejectUnknownKeys(raw, "rawLevelData", {"rawLevels"});
    const Json* rows = r.Require(raw, "rawLevelData", "rawLevels");
    const Path rp = At("rawLevelData", "rawLevels");
    if (!rows || !r.IsArray(*rows, rp)) return;
    // Taken after the sheet's own keys were checked: an unknown key beside rawLevels does not stop
    // the agreement check, while an error in a row does.
    const int before = r.ErrorCount();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        if (r.IsObject((*rows)[i], At(rp, i))) out.rawLevelData.rawLevels.push_back(ReadRawRow(r, (*rows)[i], At(rp, i), mapRows));
        else out.rawLevelData.rawLevels.emplace_back();
    }
    if (r.ErrorCount() != before) return;  // row indices in the agreement check must match the file
    CheckRawLevelsAgree(r, out.rawLevelData.rawLevels);
    // Runs even if the agreement check found errors, so CheckLevelTotals has levels to sum. After
    // a row error it is not reached and `levels` stays empty.
    out.FillLevelsFromRaw();
}

// The battle counts a level's deaths against its total: summed wide, so no sum can wrap.
void CheckLevelTotals(ContentReader& r, const LevelData& data, const Path& path) {
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        // Turns can each keep their cap while the level does not: eleven of 1,000,000 make
        // 11,000,000, past the 10,000,000 allowed. Refused counts are still in the data and are
        // summed too, which is why the sum needs more than 32 bits.
        std::int64_t total = 0;
        for (const WaveInfo& wave : data.levels[i].WaveInfos)
            for (const EnemyInfo& turn : wave.EnemyInfos) total += turn.enemyCount;
        // The structured form can name the level's own entry. In the sheet one level may come from
        // several rows, so the path stays that of the whole table. The number in the text is the
        // level's place in the list counted from 1, not its LevelId.
        Rule(r, total <= kMaxZombiesInLevel, path == "levels" ? At(path, i) : path,
             "level " + std::to_string(i + 1) + " holds " + std::to_string(total) + " zombies; at most " +
                 std::to_string(kMaxZombiesInLevel) + " in a level");
    }
}

void ReadLevels(ContentReader& r, const Json& root, std::size_t mapRows, LevelData& out) {
    // Differences of ErrorCount are compared, so only errors recorded from here on matter to the
    // last rule.
    const int before = r.ErrorCount();
    r.RejectUnknownKeys(root, "", {"levels", "rawLevelData"});
    // An empty `levels` array counts as absent, so it may stand beside a sheet, which is then
    // read. A `levels` of another type counts as given, so that ReadStructuredLevels gets to
    // report it.
    const bool structured = root.contains("levels") && !(root["levels"].is_array() && root["levels"].empty());
    const bool sheet = root.contains("rawLevelData");
    if (structured && sheet) {
        r.Error("", "give either levels or rawLevelData, not both: levels are built from the sheet");
        return;
    }
    if (!structured && !sheet) {
        r.Error("levels", "missing: give the levels, or the sheet in rawLevelData");
        return;
    }
    if (structured) ReadStructuredLevels(r, root["levels"], mapRows, out);
    else ReadRawLevels(r, root["rawLevelData"], mapRows, out);
    CheckLevelTotals(r, out, structured ? "levels" : "rawLevelData.rawLevels");
    // Stays silent when an earlier error already explains why there are no levels. A sheet whose
    // rawLevels is empty is a case that only this rule reports.
    Rule(r, !out.levels.empty() || r.ErrorCount() > before, structured ? "levels" : "rawLevelData.rawLevels",
         "needs at least one level");
}

// ---------------------------------------------------------------------------------------------
// WeaponArsenalData.json

void ReadArsenal(ContentReader& r, const Json& root, WeaponArsenalData& out) {
    r.RejectUnknownKeys(root, "", {"WeaponArsenalDict"});
    const Json* dict = r.Require(root, "", "WeaponArsenalDict");
    const Path dp = "WeaponArsenalDict";
    if (!dict || !r.IsObject(*dict, dp)) return;
    // Holds the key of the list in which a gun was first met, for the repeat check and its
    // message.
    std::map<WeaponType, std::string> listedUnder;
    for (const auto& [key, guns] : dict->items()) {
        const Path cp = At(dp, key);
        WeaponCategoryType category{};
        if (!r.ParseEnumName(key, cp, category) || !r.IsArray(guns, cp)) continue;
        // operator[] creates the category's list at once, so an empty array in the file still
        // gives the category an entry.
        std::vector<WeaponType>& list = out.WeaponArsenalDict[category];
        for (std::size_t i = 0; i < guns.size(); ++i) {
            WeaponType gun{};
            if (!r.ReadEnum(guns[i], At(cp, i), gun)) continue;
            // A gun belongs to one list. On a repeat, in another category or in the same one,
            // emplace changes nothing and `it->second` names the list that had the gun first; the
            // repeat is reported and not stored.
            const auto [it, fresh] = listedUnder.emplace(gun, key);
            Rule(r, fresh, At(cp, i), std::string(EnumName(gun)) + " is already listed under " + it->second);
            if (fresh) list.push_back(gun);
        }
    }
    // Every tab looks its category up; a category without a list would find nothing to show.
    for (WeaponCategoryType category : EnumMembers<WeaponCategoryType>()) {
        // None is not a tab and needs no list. The rule asks the file's keys and not the parsed
        // dictionary, so a list that is present but faulty is not called missing as well.
        if (category == WeaponCategoryType::None) continue;
        Rule(r, dict->contains(std::string(EnumName(category))), dp,
             "no list for the " + std::string(EnumName(category)) + " tab");
    }
    // The tutorial opens the SMG tab and has the player equip the Uzi there.
    if (dict->contains("SMG")) {
        // Reached only when the file has an SMG key; its absence was reported by the loop above.
        // The stored list is searched, so an Uzi refused here as a repeat of another category
        // counts as not listed.
        const auto& smg = out.WeaponsOf(WeaponCategoryType::SMG);
        Rule(r, std::find(smg.begin(), smg.end(), WeaponType::Uzi) != smg.end(), At(dp, "SMG"),
             "must list Uzi: the tutorial step ClickUziWeapon has the player equip it");
    }
}

// ---------------------------------------------------------------------------------------------
// TutorialData.json

// Which trigger a step may have: the tap catcher alone completes ViewZombieStart, and a full-screen
// tap catcher over the widget that completes steps 1-6 and 8 would block it.
void CheckTrigger(ContentReader& r, TutorialStepType step, StepTrigger trigger, const Path& path) {
    // JoyStickRotate meets neither branch, so whichever trigger was read is accepted for it.
    if (step == TutorialStepType::ViewZombieStart) {
        Rule(r, trigger == StepTrigger::TapScreen, path, "must be TapScreen: only a tap completes ViewZombieStart");
    } else if (step != TutorialStepType::JoyStickRotate) {
        Rule(r, trigger != StepTrigger::TapScreen, path,
             "must not be TapScreen: the tap catcher would cover the button that completes " + std::string(EnumName(step)));
    }
}

void ReadTutorialStep(ContentReader& r, TutorialStepType step, const Json& json, const Path& p, TutorialStepBase& out) {
    r.RejectUnknownKeys(json, p, {"TitleStep", "stepTrigger", "Desctiption", "descriptionBarPostion", "hint"});
    NonEmptyString(r, json, p, "TitleStep", out.TitleStep);
    if (const Json* trigger = r.Require(json, p, "stepTrigger")) {
        // Only a trigger that was read is judged; otherwise an unknown name would bring a second
        // error about the default value.
        if (r.ReadEnum(*trigger, At(p, "stepTrigger"), out.stepTrigger, true)) {
            CheckTrigger(r, step, out.stepTrigger, At(p, "stepTrigger"));
        }
    }
    NonEmptyString(r, json, p, "Desctiption", out.Desctiption);
    if (const Json* bar = r.Require(json, p, "descriptionBarPostion")) {
        if (r.ReadVec2(*bar, At(p, "descriptionBarPostion"), out.descriptionBarPostion)) {
            const Vec2 v = out.descriptionBarPostion;
            // The canvas edges lie 960 and 540 units from the centre, so positions off screen are
            // accepted too, up to 4000 on each axis.
            Rule(r, std::abs(v.x) <= 4000 && std::abs(v.y) <= 4000, At(p, "descriptionBarPostion"),
                 "must lie within 4000 canvas units of the centre (the canvas is 1920 by 1080)");
        }
    }
    // A hint may be left out, but one that is given must hold text.
    if (json.contains("hint")) NonEmptyString(r, json, p, "hint", out.hint);
}

void ReadTutorial(ContentReader& r, const Json& root, TutorialData& out) {
    r.RejectUnknownKeys(root, "", {"tutorialDataDict"});
    const Json* dict = r.Require(root, "", "tutorialDataDict");
    const Path dp = "tutorialDataDict";
    if (!dict || !r.IsObject(*dict, dp)) return;
    for (const auto& [key, json] : dict->items()) {
        TutorialStepType step{};
        // Both tests come before the entry is made, so an unknown step, or a value that is not an
        // object, adds nothing to tutorialDataDict.
        if (!r.ParseEnumName(key, At(dp, key), step, true) || !r.IsObject(json, At(dp, key))) continue;
        ReadTutorialStep(r, step, json, At(dp, key), out.tutorialDataDict[step]);
    }
    // Each member needs an entry, the one of value 0 included, unlike the weapon and arsenal
    // checks, which pass over None.
    for (TutorialStepType step : EnumMembers<TutorialStepType>()) {
        Rule(r, dict->contains(std::string(EnumName(step))), dp, "no entry for the step " + std::string(EnumName(step)));
    }
}

// ---------------------------------------------------------------------------------------------
// SpriteCollection.json

void ReadSprites(ContentReader& r, const Json& root, SpriteCollection& out) {
    r.RejectUnknownKeys(root, "", {"GunCategoryNormal", "GunCategorySelect", "GunItemNormalBg", "GunItemSelectBg",
                                   "gunList", "PlayerHpWhile", "PlayerHpRed", "GameModeNormal", "GameModeSelect",
                                   "soundOn", "soundOff"});
    // Each key stands beside the member it fills, so one loop reads them all. A new sprite name
    // needs an entry here and in the known keys above.
    const std::pair<std::string_view, std::string*> names[] = {
        {"GunCategoryNormal", &out.GunCategoryNormal}, {"GunCategorySelect", &out.GunCategorySelect},
        {"GunItemNormalBg", &out.GunItemNormalBg},     {"GunItemSelectBg", &out.GunItemSelectBg},
        {"PlayerHpWhile", &out.PlayerHpWhile},         {"PlayerHpRed", &out.PlayerHpRed},
        {"GameModeNormal", &out.GameModeNormal},       {"GameModeSelect", &out.GameModeSelect},
        {"soundOn", &out.soundOn},                     {"soundOff", &out.soundOff},
    };
    for (const auto& [key, field] : names) NonEmptyString(r, root, "", key, *field);

    const Json* guns = r.Require(root, "", "gunList");
    if (!guns || !r.IsArray(*guns, "gunList")) return;
    for (std::size_t i = 0; i < guns->size(); ++i) {
        std::string name;
        if (!r.ReadString((*guns)[i], At("gunList", i), name)) continue;
        // Entry 0 belongs to None and may be empty. The index is clamped because the reason is
        // built for good entries too, and a list longer than the enumeration would otherwise ask
        // for the name of a member that does not exist.
        Rule(r, i == 0 || !name.empty(), At("gunList", i),
             "no picture for " + std::string(EnumName(static_cast<WeaponType>(i < EnumCount<WeaponType>() ? i : 0))));
        out.gunList.push_back(std::move(name));
    }
    // Compares the length in the file, so an entry that could not be read does not also make the
    // list look short.
    Rule(r, guns->size() == EnumCount<WeaponType>(), "gunList",
         "expected " + std::to_string(EnumCount<WeaponType>()) + " pictures, one per WeaponType value (entry 0 for None), found " +
             std::to_string(guns->size()));
}

// ---------------------------------------------------------------------------------------------
// Files

std::string ParseErrorText(const nlohmann::json::exception& e) {
    std::string text = e.what();
    const auto end = text.find("] ");  // drop the library's "[json.exception.parse_error.101] " tag
    return text.substr(end == std::string::npos ? 0 : end + 2);
}

// The file's top-level object, or null after recording why there is none.
std::optional<Json> ReadJsonFile(const fs::path& directory, std::string_view name, std::vector<ContentError>& errors) {
    const fs::path path = directory / name;
    // With an error_code the file system calls below return false on failure instead of throwing.
    std::error_code ec;
    // Binary mode gives the parser the bytes as stored, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    // On Linux a folder can open as a stream, so a good stream does not prove that this is a file.
    // The message then tells a missing path, an unreadable file and something that is not a file
    // apart.
    if (!in || (fs::exists(path, ec) && !fs::is_regular_file(path, ec))) {
        errors.push_back({std::string(name), "", "cannot be read: " + std::string(!fs::exists(path, ec) ? "missing"
                                                                             : fs::is_regular_file(path, ec) ? "not readable"
                                                                                                             : "not a file")});
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        Json json = Json::parse(text);
        // An array or a bare number is valid JSON too, but the readers look members up by key, so
        // only an object is passed on.
        if (json.is_object()) return json;
        errors.push_back({std::string(name), "", "expected a JSON object at the top"});
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number past a double's range
        errors.push_back({std::string(name), "", "not valid JSON: " + ParseErrorText(e)});
    }
    return std::nullopt;
}

// Parses one file and hands its top-level object to `read`, which records its own errors.
template <class ReadFn>
void LoadFile(const fs::path& directory, std::string_view name, std::vector<ContentError>& errors, ReadFn&& read) {
    // A file that cannot be opened or parsed never reaches `read`; ReadJsonFile has recorded why.
    const std::optional<Json> json = ReadJsonFile(directory, name, errors);
    if (!json) return;
    // The reader carries the file's name, so the rules need to give only a path and a reason.
    ContentReader reader{std::string(name), errors};
    // Every read tests a value's kind first; should one slip, the file is refused rather than the
    // program ended.
    try {
        read(reader, *json);
    } catch (const std::exception& e) {
        errors.push_back({std::string(name), "", std::string("cannot be read: ") + e.what()});
    }
}

// Reads `name`, one of ContentLoader::kFiles, into its part of `assets`, which starts afresh; levels
// are read against `mapRows` map-table rows. True when the file's JSON was read.
bool LoadPart(const fs::path& directory, std::string_view name, std::size_t mapRows, ContentAssets& assets,
              std::vector<ContentError>& errors) {
    // Set after the part's reader returns, so it stays false when the file did not parse or the
    // reader threw. Broken rules do not matter: a table full of errors still counts as read.
    bool read = false;
    const auto into = [&](auto& part, const auto& readPart) {
        // Needed by Reload, where the part holds the values of an earlier load: readers append to
        // their lists, and old rows would remain in front of the new ones. The part is emptied
        // even if the file then proves unreadable.
        part = {};
        LoadFile(directory, name, errors, [&](ContentReader& r, const Json& j) {
            readPart(r, j, part);
            read = true;
        });
    };
    // Levels alone need mapRows, which a lambda hands on; the other readers share one form. A name
    // that matches no branch leaves `assets` as it was and gives false.
    if (name == ContentLoader::kGameConfigFile) into(assets.gameConfig, ReadGameConfig);
    else if (name == ContentLoader::kWeaponFile) into(assets.weaponData, ReadWeapons);
    else if (name == ContentLoader::kEnemyFile) into(assets.enemyData, ReadEnemies);
    else if (name == ContentLoader::kPlayerFile) into(assets.playerData, ReadPlayers);
    else if (name == ContentLoader::kMapInfoFile) into(assets.mapInfo, ReadMapInfos);
    else if (name == ContentLoader::kMoneyFile) into(assets.moneyData, ReadMoney);
    else if (name == ContentLoader::kLevelFile)
        into(assets.levelData, [&](ContentReader& r, const Json& j, LevelData& out) { ReadLevels(r, j, mapRows, out); });
    else if (name == ContentLoader::kArsenalFile) into(assets.weaponArsenalData, ReadArsenal);
    else if (name == ContentLoader::kTutorialFile) into(assets.tutorialData, ReadTutorial);
    else if (name == ContentLoader::kSpriteFile) into(assets.spriteCollection, ReadSprites);
    else if (name == ContentLoader::kSettingsFile) into(assets.appSettings, ReadAppSettings);
    return read;
}
} // namespace

fs::path ContentLoader::FindContentDirectory(const fs::path& compiledDefault, const fs::path& executableDirectory) {
    // The variable wins even when its folder does not exist, so Load reports the wrong path
    // instead of another folder being read in its place. An empty value counts as not set.
    if (const char* env = std::getenv(kContentDirVariable); env && *env) return fs::path(env);
    std::error_code ec;
    if (!compiledDefault.empty() && fs::is_directory(compiledDefault, ec)) return compiledDefault;
    // The last choice is returned without looking at the disk; Load reports it if it is not there.
    return executableDirectory / "content";
}

ContentLoadResult ContentLoader::Load(const fs::path& directory) {
    ContentLoadResult result;
    std::error_code ec;
    // Ends here with one error, where the loop would add one for each file in the missing folder.
    if (!fs::is_directory(directory, ec)) {
        result.errors.push_back({directory.string(), "", "content folder not found"});
        return result;
    }
    ContentAssets assets;
    // Without a readable map table, levels are checked against the map kinds alone.
    std::size_t mapRows = EnumCount<MapType>();
    // Goes on after a file with errors, so one run covers the whole folder. kFiles has to name the
    // map table ahead of the levels, because the row count set here reaches only files read later.
    for (std::string_view name : kFiles)
        if (LoadPart(directory, name, mapRows, assets, result.errors) && name == kMapInfoFile)
            mapRows = assets.mapInfo.rawMapInfos.size();
    // The assets leave as a whole or not at all: one error in one file keeps the optional empty,
    // and ok() is false.
    if (result.errors.empty()) result.assets = std::move(assets);
    return result;
}

// Reads the named file again, and the levels too when that file is the map table; the other parts
// come from `loaded`. That is a parameter by value, so a failed reload does not alter assets the
// caller passed as a copy and still holds.
ContentLoadResult ContentLoader::Reload(const fs::path& directory, std::string_view name, ContentAssets loaded) {
    ContentLoadResult result;
    // A name outside kFiles reads nothing, and the assets come back as given, without an error.
    if (std::find(kFiles.begin(), kFiles.end(), name) != kFiles.end()) {
        // The result matters for the map table: after a failed read mapInfo is empty, and a row
        // count of 0 would refuse each level's MapId. The number of map kinds is used instead, so
        // the levels add no errors on that account.
        const bool read = LoadPart(directory, name, loaded.mapInfo.rawMapInfos.size(), loaded, result.errors);
        // The levels were read against the old map table.
        if (name == kMapInfoFile)
            LoadPart(directory, kLevelFile, read ? loaded.mapInfo.rawMapInfos.size() : EnumCount<MapType>(), loaded,
                     result.errors);
    }
    if (result.errors.empty()) result.assets = std::move(loaded);
    return result;
}
