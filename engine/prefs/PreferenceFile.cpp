/*
 * Moves preference rows between memory and a SQLite database, and sorts failures to open or read
 * into damaged and merely unavailable. Open hands out an object only once the table is usable and
 * the integrity check has passed; ReadAll and Write then share its connection until the destructor
 * closes it. Salvage stands apart: it needs no object, opens its own read-only connections and
 * shares the row loop with ReadAll. Two mirrored helpers turn a column into a StoredValue and bind
 * one back.
 */
#include "engine/prefs/PreferenceFile.h"

#include <filesystem>

#include <sqlite3.h>

namespace engine {
namespace {

// SQLite keeps the primary code in the low byte and adds detail above it, so the mask makes
// extended codes match too: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The connection's message is the more specific one, but it reads "not an error" when the handle
// recorded no failure; the general text of the code replaces it then.
std::string Describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (text == "not an error" || text.empty()) text = sqlite3_errstr(code);
    return text;
}

// The type is asked before the value is fetched, because fetching as another type can convert the
// column. An SQL NULL takes the default branch and leaves the value as constructed.
StoredValue ReadColumn(sqlite3_stmt* stmt, int column) {
    StoredValue value;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        value.kind = StoredValue::Kind::Integer;
        value.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        value.kind = StoredValue::Kind::Real;
        value.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
        value.kind = StoredValue::Kind::Text;
        value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        break;
    case SQLITE_BLOB:
        value.kind = StoredValue::Kind::Blob;
        // SQLite gives a null pointer for a zero-length blob; the text then stays empty while the
        // kind still says Blob.
        if (const void* bytes = sqlite3_column_blob(stmt, column))
            value.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        break;
    default: break;
    }
    return value;
}

// Parameter indexes count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need
// not outlive the call.
void Bind(sqlite3_stmt* stmt, int index, const StoredValue& value) {
    switch (value.kind) {
    case StoredValue::Kind::Integer: sqlite3_bind_int64(stmt, index, value.integer); break;
    case StoredValue::Kind::Real: sqlite3_bind_double(stmt, index, value.real); break;
    case StoredValue::Kind::Text:
        sqlite3_bind_text(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        break;
    case StoredValue::Kind::Blob:
        sqlite3_bind_blob(stmt, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        break;
    case StoredValue::Kind::Null: sqlite3_bind_null(stmt, index); break;
    }
}

// Reads rows until the end or the first damaged page; returns the step's last result code.
int ReadRows(sqlite3* db, const char* sql, StoredRows& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) continue;
        // Rows are stored as they arrive, so those read before an error stay in the map; Salvage
        // depends on that.
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = ReadColumn(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The caller closes the returned handle. A failed open can still leave a handle behind, so it is
// closed here too.
sqlite3* OpenReadOnly(const std::string& uri) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) return db;
    sqlite3_close(db);
    return nullptr;
}

} // namespace

std::unique_ptr<PreferenceFile> PreferenceFile::Open(const std::string& path, int busyTimeoutMs, Problem& problem,
                                                     std::string& error) {
    // Unavailable is the starting assumption: Corrupt leads the store to move the file away, so it
    // is set only on a corruption code or a failed check.
    problem = Problem::Unavailable;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        if (IsCorruption(rc)) problem = Problem::Corrupt;
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // From here the object owns the connection, and each early return closes it through the
    // destructor.
    std::unique_ptr<PreferenceFile> file(new PreferenceFile(db));
    int code = SQLITE_OK;
    // journal_mode and the table need a write only on a fresh file; a read-only one that is set
    // up already passes, and its writes are refused later (and retried).
    if (!file->Exec("PRAGMA journal_mode=WAL", error, &code) || !file->Exec("PRAGMA synchronous=NORMAL", error, &code) ||
        (!file->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", error, &code) &&
         (IsCorruption(code) || !file->ReadOnly()))) {
        if (IsCorruption(code)) problem = Problem::Corrupt;
        return nullptr;
    }
    sqlite3_stmt* check = nullptr;
    // One step is enough: the first row is "ok" for an intact file and otherwise describes the
    // first problem found.
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        // Copied before the statement is finalized, which frees the column's text.
        const unsigned char* text = sqlite3_column_text(check, 0);
        const std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        // Finalized before the object can be destroyed, since sqlite3_close refuses a connection
        // that still has open statements.
        sqlite3_finalize(check);
        if (verdict == "ok") {
            problem = Problem::None;
            return file;
        }
        error = "integrity check failed: " + verdict;
        problem = Problem::Corrupt;
        return nullptr;
    }
    error = Describe(db, rc);
    sqlite3_finalize(check);
    if (IsCorruption(rc)) problem = Problem::Corrupt;
    return nullptr;
}

bool PreferenceFile::Salvage(const std::string& path, StoredRows& rows, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = "no such file";
        return false;
    }
    // Read-only first (sees the journal); immutable when even that needs a write the folder refuses.
    for (const std::string& uri : {"file:" + path, "file:" + path + "?immutable=1"}) {
        sqlite3* db = OpenReadOnly(uri);
        if (!db) continue;
        // The table itself, not its index: a damaged index page must not hide readable rows.
        const int rc = ReadRows(db, "SELECT key, value FROM prefs NOT INDEXED", rows);
        if (rc != SQLITE_DONE) error = Describe(db, rc);
        sqlite3_close(db);
        // An empty table read to its end is a success with no rows. A read cut short counts only
        // when some rows were gathered, and the error then still tells why it stopped.
        if (rc == SQLITE_DONE || !rows.empty()) return true;
    }
    if (error.empty()) error = "cannot be opened for reading";
    return false;
}

PreferenceFile::~PreferenceFile() { sqlite3_close(db_); }

// The result is 1 for read-only, 0 for writable and -1 for an unknown database name, hence the
// exact comparison.
bool PreferenceFile::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool PreferenceFile::Exec(const char* sql, std::string& error, int* code) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code) *code = rc;
    if (rc == SQLITE_OK) return true;
    error = message ? message : Describe(db_, rc);
    sqlite3_free(message);
    return false;
}

bool PreferenceFile::ReadAll(StoredRows& rows, Problem& problem, std::string& error) const {
    // Rows are collected apart and handed over only after a complete read, so a failure halfway
    // leaves the caller's map as it was.
    StoredRows read;
    const int rc = ReadRows(db_, "SELECT key, value FROM prefs", read);
    if (rc != SQLITE_DONE) {
        error = Describe(db_, rc);
        problem = IsCorruption(rc) ? Problem::Corrupt : Problem::Unavailable;
        return false;
    }
    rows = std::move(read);
    problem = Problem::None;
    return true;
}

bool PreferenceFile::Write(const StoredChanges& changes, bool clearFirst, std::string& error) {
    // Takes the write lock at the start, so a store locked by another process fails here, after
    // the busy timeout, before anything is changed.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    // The clear runs before the changes, so values set after a DeleteAll survive it. The chain
    // stops at the first failure, and the loop below is then skipped.
    bool ok = (!clearFirst || Exec("DELETE FROM prefs", error)) &&
              sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        // A change without a value means that the key is deleted.
        sqlite3_stmt* stmt = it->second ? upsert : erase;
        sqlite3_bind_text(stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) Bind(stmt, 2, *it->second);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again for the next key.
        sqlite3_reset(stmt);
    }
    if (ok) ok = Exec("COMMIT", error);
    else if (error.empty()) error = sqlite3_errmsg(db_);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail. SQLite
    // may also have rolled back by itself, so the outcome of this call is dropped and the first
    // error is kept.
    if (!ok) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
    }
    return ok;
}

} // namespace engine
