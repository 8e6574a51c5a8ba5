#pragma once
// The SQLite file under the preference store: one table of keys with untyped values, WAL journal.
// It tells a damaged file (no database, or failing its integrity check) from one that is merely
// unavailable (locked by another process, on a full disk, in a read-only folder), because only the
// first may be moved aside; and it writes a set of changes as one transaction, so a crash leaves
// either all of them or none.
#include <memory>
#include <string>

#include "engine/prefs/StoredValue.h"

struct sqlite3;

namespace engine {

class PreferenceFile {
public:
    enum class Problem { None, Corrupt, Unavailable };

    // Opens (creating if needed) the file for reading and writing and checks its integrity.
    // On failure returns null, with `problem` and a readable `error`.
    static std::unique_ptr<PreferenceFile> Open(const std::string& path, int busyTimeoutMs, Problem& problem,
                                                std::string& error);
    // Reads every row that can still be read from a file that did not open (damaged, locked,
    // read-only), without writing to it. Returns false when no row could be read at all.
    static bool Salvage(const std::string& path, StoredRows& rows, std::string& error);

    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    bool ReadAll(StoredRows& rows, Problem& problem, std::string& error) const;
    // Applies `changes` (after deleting every row when `clearFirst`) in one transaction.
    bool Write(const StoredChanges& changes, bool clearFirst, std::string& error);
    // True when the file or its folder refuses writes (SQLite opened it read-only).
    bool ReadOnly() const;

private:
    explicit PreferenceFile(sqlite3* db) : db_(db) {}
    bool Exec(const char* sql, std::string& error, int* code = nullptr);
    sqlite3* db_;
};

} // namespace engine
