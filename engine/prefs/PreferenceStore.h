#pragma once
// The persistent key-value store: integer and text values by key, in SQLite with a WAL journal.
//
// Every value lives in memory too; a write is committed to the file at once (or, inside a Batch,
// together with the other writes of the batch in one transaction), so a crash loses nothing
// written before it and never leaves half a batch.
//
// Progress is never thrown away:
// - Only a file that is no database or fails its integrity check is damaged. Its rows that can
//   still be read are salvaged into a fresh store, and the damaged copy is kept aside as
//   "<path>.corrupt-<time>".
// - A file that is locked by another process, on a full disk or in a read-only folder is left in
//   place. The game plays on with the values read from it; writes that fail are kept in memory and
//   tried again at the next write (and at every Flush), and the log says so.
// - A stored value of the wrong kind or out of the range a reader asks for is logged with its key
//   and value and the reader's default is used; the stored value stays until a write replaces it.
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/StoredValue.h"

namespace engine {

class PreferenceStore {
public:
    // Opens or creates the store; ":memory:" gives a store that lives only in this process.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // An integer read: the stored integer when it lies in [min, max]; otherwise the default, and
    // `rejected` tells a value that was there but unusable (logged once) from an absent one.
    struct IntRead {
        int value = 0;
        bool rejected = false;
    };
    IntRead ReadInt(std::string_view key, int defaultValue, int min = std::numeric_limits<int>::min(),
                    int max = std::numeric_limits<int>::max()) const;
    int GetInt(std::string_view key, int defaultValue = 0) const { return ReadInt(key, defaultValue).value; }
    int GetInt(std::string_view key, int defaultValue, int min, int max) const {
        return ReadInt(key, defaultValue, min, max).value;
    }
    void SetInt(std::string_view key, int value);
    // A text read; a value of another kind is logged once and gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    std::optional<StoredValue> Value(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes between BeginBatch and the matching EndBatch go to the file in one transaction.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Tries to write what is still pending now; true when nothing is left pending.
    bool Flush();

    const std::string& path() const { return path_; }
    // Where a damaged store was moved at open, if it was.
    const std::optional<std::string>& movedAsideTo() const { return movedAside_; }
    // How many values were carried over from a damaged store into the fresh one.
    std::size_t salvagedValues() const { return salvaged_; }
    // False while writes cannot reach the file (they are kept and retried, or the store lives in
    // memory only).
    bool persistent() const { return file_ && pending_.empty() && !clearPending_; }
    std::size_t pendingWrites() const { return pending_.size() + (clearPending_ ? 1 : 0); }

private:
    PreferenceStore() = default;
    void OpenFile();
    void RecoverDamaged(const std::string& error);
    void KeepUnavailable(const std::string& error);
    void Change(std::string_view key, std::optional<StoredValue> value);
    void AfterChange();
    bool Reconnect();
    void ReportWriteFailure(const std::string& error);
    bool Reject(std::string_view key, const StoredValue& value, const std::string& wanted) const;

    std::string path_;
    std::unique_ptr<PreferenceFile> file_;
    bool fileWritable_ = true;   // false: the file could not be read, so it is never written
    StoredRows values_;
    StoredChanges pending_;
    bool clearPending_ = false;
    int batchDepth_ = 0;
    bool failing_ = false;       // the last write attempt failed (logged once per episode)
    std::chrono::steady_clock::time_point nextRetry_{};
    std::optional<std::string> movedAside_;
    std::size_t salvaged_ = 0;
    mutable std::set<std::string, std::less<>> reported_; // keys whose bad value was logged
};

// The game-facing facade over the store the application opened (like a platform's player prefs).
class Preferences {
public:
    static void Use(PreferenceStore* store);
    static PreferenceStore* store();
    static int GetInt(std::string_view key, int defaultValue = 0);
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static PreferenceStore::IntRead ReadInt(std::string_view key, int defaultValue, int min, int max);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save(); // tries again to write what a full, locked or read-only store refused

    // Groups the writes made while it lives into one transaction of the store in use.
    class Batch {
    public:
        Batch() : store_(store()) { store_->BeginBatch(); }
        ~Batch() { store_->EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore* store_;
    };
};

} // namespace engine
