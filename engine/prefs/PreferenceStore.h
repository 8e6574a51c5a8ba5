#pragma once
// The persistent key-value store: integer and text values by key, in SQLite with a WAL journal.
// Every write is its own committed transaction, so a crash loses nothing written before it.
// A store that cannot be opened or fails its integrity check is moved aside (the error names both
// paths) and a fresh one is started: player data is never silently wiped.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    // Opens or creates the store; ":memory:" gives a store that lives only in this process.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key holding a value of the other kind reads as absent (the default is returned).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    const std::string& path() const { return path_; }
    // Where a damaged store was moved at open, if it was.
    const std::optional<std::string>& movedAsideTo() const { return movedAside_; }

private:
    PreferenceStore() = default;
    bool OpenAt(const std::string& path, std::string& error);
    void Close();
    bool Exec(const char* sql, std::string& error);
    sqlite3_stmt* Prepare(const char* sql) const;
    void Write(std::string_view key, const int* intValue, const std::string_view* textValue);
    static void BindKey(sqlite3_stmt* stmt, std::string_view key);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::optional<std::string> movedAside_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr; // one upsert serves both value types
    sqlite3_stmt* delete_ = nullptr;
};

// The game-facing facade over the store the application opened (like a platform's player prefs).
class Preferences {
public:
    static void Use(PreferenceStore* store);
    static PreferenceStore* store();
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save(); // writes are committed as they happen; kept for callers that ask explicitly
};

} // namespace engine
