#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", std::localtime(&now));
    return buffer;
}

// Moves the store and its journal files aside; returns the new path of the main file.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string target = path + ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(target); ++n) target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    return target;
}
} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string error;
    if (store->OpenAt(path, error)) return store;
    store->Close();
    if (path != ":memory:" && std::filesystem::exists(path)) {
        std::string aside = MoveAside(path);
        Log::Error("The preference store " + path + " could not be used (" + error + "); it was moved to " + aside +
                   " and a fresh store was started.");
        store->movedAside_ = aside;
        if (store->OpenAt(path, error)) return store;
    }
    Log::Error("The preference store " + path + " cannot be opened (" + error +
               "); preferences live in memory until the game ends.");
    store->Close();
    store->OpenAt(":memory:", error);
    return store;
}

bool PreferenceStore::OpenAt(const std::string& path, std::string& error) {
    path_ = path;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=NORMAL", error)) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", error)) return false;
    sqlite3_stmt* check = Prepare("PRAGMA quick_check");
    if (!check) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        error = "integrity check failed";
        return false;
    }
    get_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
    set_ = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!get_ || !set_ || !delete_) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PreferenceStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

sqlite3_stmt* PreferenceStore::Prepare(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return nullptr;
    return stmt;
}

void PreferenceStore::Close() {
    for (sqlite3_stmt* s : {get_, set_, delete_})
        if (s) sqlite3_finalize(s);
    get_ = set_ = delete_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    BindKey(get_, key);
    int result = defaultValue;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER)
        result = sqlite3_column_int(get_, 0);
    sqlite3_reset(get_);
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    BindKey(get_, key);
    std::string result(defaultValue);
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_TEXT)
        result.assign(reinterpret_cast<const char*>(sqlite3_column_text(get_, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    sqlite3_reset(get_);
    return result;
}

void PreferenceStore::Write(std::string_view key, const int* intValue, const std::string_view* textValue) {
    BindKey(set_, key);
    if (intValue) sqlite3_bind_int(set_, 2, *intValue);
    else sqlite3_bind_text(set_, 2, textValue->data(), static_cast<int>(textValue->size()), SQLITE_TRANSIENT);
    if (sqlite3_step(set_) != SQLITE_DONE)
        Log::Error("Could not write preference '" + std::string(key) + "' to " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(set_);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, &value, nullptr); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Write(key, nullptr, &value); }

bool PreferenceStore::HasKey(std::string_view key) const {
    BindKey(get_, key);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    BindKey(delete_, key);
    sqlite3_step(delete_);
    sqlite3_reset(delete_);
}

void PreferenceStore::DeleteAll() {
    std::string error;
    if (!Exec("DELETE FROM prefs", error)) Log::Error("Could not clear the preference store " + path_ + ": " + error);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = Prepare("SELECT key FROM prefs ORDER BY key");
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (stmt) sqlite3_finalize(stmt);
    return keys;
}

// ------------------------------------------------------------------------------------ facade

namespace {
PreferenceStore*& Active() {
    static PreferenceStore* store = nullptr;
    return store;
}
PreferenceStore& Need() {
    if (!Active()) {
        // Tests and tools that never opened a store still get working preferences.
        static std::unique_ptr<PreferenceStore> fallback = PreferenceStore::Open(":memory:");
        Active() = fallback.get();
    }
    return *Active();
}
} // namespace

void Preferences::Use(PreferenceStore* store) { Active() = store; }
PreferenceStore* Preferences::store() { return &Need(); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Need().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Need().SetInt(key, value); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Need().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) { Need().SetString(key, value); }
bool Preferences::HasKey(std::string_view key) { return Need().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Need().DeleteKey(key); }
void Preferences::DeleteAll() { Need().DeleteAll(); }
void Preferences::Save() {}

} // namespace engine
