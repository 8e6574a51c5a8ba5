// The stored-value reader: a store whose rows hold any kinds and values (integers of every size,
// reals, texts, blobs, NULL) loads into a profile in its ranges, never overflows when played on,
// and saves. With a first byte below 8 the input is the store file itself, damaged at will: it
// opens (salvaged or fresh), never crashes.
//
// Rows go to one in-memory database that lives as long as the process; the store opens it afresh
// for each input, so the rows are read back through the same reader as from a file, without the
// file system's cost. A damaged file needs the real file: it is salvaged and moved aside.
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
// Shared by every connection of this process (SQLite's memdb file system), and gone with it.
const char* const kMemoryStore = "file:/precinct-fuzz-prefs?vfs=memdb";

void Exec(sqlite3* db, const char* sql) {
    fuzz::Require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, "the fuzzer's own SQL runs");
}

// The fuzzer's connection to the in-memory store, held open so the rows outlive each store.
sqlite3* MemoryStore() {
    static sqlite3* const db = [] {
        sqlite3* d = nullptr;
        fuzz::Require(sqlite3_open_v2(kMemoryStore, &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                      nullptr) == SQLITE_OK,
                      "the in-memory store opens");
        Exec(d, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
        return d;
    }();
    return db;
}

// Rows from bytes: key index, kind, then the value's bytes up to the next 0xFF; they replace
// every row of the in-memory store.
void WriteRows(const std::uint8_t* data, std::size_t size) {
    sqlite3* db = MemoryStore();
    Exec(db, "BEGIN; DELETE FROM prefs");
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
    Exec(db, "COMMIT");
}

// The input as the store file, in a folder emptied first (a damaged store leaves its copy aside).
std::string WriteStoreFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = fuzz::Scratch() / "store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store opens paths as plain file names; the in-memory one is named by a URI.
    fuzz::Require(sqlite3_config(SQLITE_CONFIG_URI, 1) == SQLITE_OK, "SQLite takes URI file names");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = kMemoryStore;
    if (size > 0 && data[0] < 8) path = WriteStoreFile(data + 1, size - 1);
    else WriteRows(data, size);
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
    if (path == kMemoryStore)
        fuzz::Require(store->persistent() && store->pendingWrites() == 0, "the saved profile reached the store");
    engine::Preferences::Use(nullptr);
    return 0;
}
