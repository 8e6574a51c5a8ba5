// The stored-value reader: a store whose rows hold any kinds and values (integers of every size,
// reals, texts, blobs, NULL) loads into a profile in its ranges, never overflows when played on,
// and saves. With a first byte below 8 the input is the store file itself, damaged at will: it
// opens (salvaged or fresh), never crashes.
#include <climits>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "core/PlayerProfile.h"
#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {
const char* const kKeys[] = {"g_l", "money", "w_e", "c_t", "t_s_l", "CountOpenGame", "sound"};

// Rows from bytes: key index, kind, then the value's bytes up to the next 0xFF.
void WriteRows(const std::string& path, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
    for (std::size_t i = 0; i + 2 <= size;) {
        const char* key = kKeys[data[i] % (sizeof kKeys / sizeof *kKeys)];
        const int kind = data[i + 1] % 5;
        std::size_t end = i + 2;
        while (end < size && data[end] != 0xFF) ++end;
        const std::string bytes(reinterpret_cast<const char*>(data + i + 2), end - i - 2);
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        std::int64_t integer = 0;
        for (unsigned char c : bytes) integer = static_cast<std::int64_t>(static_cast<std::uint64_t>(integer) * 256 + c);
        double real = 0;
        std::memcpy(&real, &integer, sizeof real);
        if (kind == 0) sqlite3_bind_int64(insert, 2, integer);
        else if (kind == 1) sqlite3_bind_double(insert, 2, real);
        else if (kind == 2) sqlite3_bind_text(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        else if (kind == 3) sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(insert, 2);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        i = end + 1;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = fuzz::Scratch() / "store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    if (size > 0 && data[0] < 8) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else {
        WriteRows(path, data, size);
    }
    auto store = engine::PreferenceStore::Open(path);
    engine::Preferences::Use(store.get());
    PlayerProfile profile;
    profile.Load();
    fuzz::Require(profile.GameLevel >= 0 && profile.GameLevel <= PlayerProfile::kMaxGameLevel, "the level is in range");
    fuzz::Require(profile.Money >= 0, "money is not negative");
    fuzz::Require(profile.WeaponProfile.weaponEquips.size() >= 2 && profile.WeaponProfile.weaponEquips[0] != 0,
                  "slot one holds a gun");
    fuzz::Require(profile.tutorialProfile.stepList.size() >= 9, "every tutorial step has a flag");
    profile.AddMoney(INT_MAX);
    profile.AddLevel(INT_MAX);
    fuzz::Require(profile.Money == INT_MAX && profile.GameLevel == PlayerProfile::kMaxGameLevel, "adding stops at the bounds");
    profile.Save();
    engine::Preferences::Use(nullptr);
    return 0;
}
