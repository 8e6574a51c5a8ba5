/*
 * Serves preferences from a map in memory and passes each change on to the SQLite file. Reads
 * touch only the map; a change updates the map and the pending set, and Flush hands the whole
 * pending set to one transaction, clearing it only after success. Opening ends in one of three
 * states: working normally, in memory with writes retried, or in memory with the file never
 * written. The static facade at the end forwards to one current store.
 */
#include "engine/prefs/PreferenceStore.h"

#include <ctime>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;     // another process writing briefly is waited for at start
constexpr int kRetryBusyTimeoutMs = 100; // retries must not stall a frame for long
constexpr auto kRetryPause = std::chrono::seconds(1);

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", std::localtime(&now));
    return buffer;
}

// Moves the store and its journal files aside; returns the new path of the main file, or none
// with `error` when the folder refuses.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    std::error_code ec;
    std::string target = path + ".corrupt-" + Timestamp();
    // The time has a resolution of one second, so a second move within it finds the name taken and
    // gets "-1" appended, the next "-2".
    for (int n = 1; fs::exists(target, ec); ++n) target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    // The main file goes first: if the folder refuses, the journal files are still beside it and
    // nothing has changed.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The journal files take the same new stem, so SQLite still finds them beside the moved copy,
    // and they do not stay next to the fresh store created under the old name.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    return target;
}

std::string Values(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }
} // namespace

// Failing to open the file does not give null: the store then works from memory, and persistent()
// tells the difference.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = path;
    store->OpenFile();
    return store;
}

void PreferenceStore::OpenFile() {
    PreferenceFile::Problem problem = PreferenceFile::Problem::None;
    std::string error;
    file_ = PreferenceFile::Open(path_, kBusyTimeoutMs, problem, error);
    // A file that opens but cannot be read in full takes the same path as one that does not open,
    // with the problem set by whichever step failed.
    if (file_ && file_->ReadAll(values_, problem, error)) {
        if (file_->ReadOnly())
            Log::Error("The preference store " + path_ + " is read-only; it is left in place. The game plays on with its " +
                       Values(values_.size()) + " and tries to write again at every save.");
        return;
    }
    // Closes the connection before the file is salvaged or renamed.
    file_.reset();
    if (problem == PreferenceFile::Problem::Corrupt) RecoverDamaged(error);
    else KeepUnavailable(error);
}

void PreferenceStore::RecoverDamaged(const std::string& error) {
    StoredRows rows;
    std::string readError, moveError;
    // Must come before the move, as it reads from the original path. Its result is not needed:
    // with no readable rows the recovery goes on with an empty store.
    PreferenceFile::Salvage(path_, rows, readError);
    const std::optional<std::string> aside = MoveAside(path_, moveError);
    values_ = rows;
    if (!aside) {
        // With this flag off no change enters the pending set, so Flush has nothing to do and the
        // damaged file is not replaced.
        fileWritable_ = false;
        Log::Error("The preference store " + path_ + " is damaged (" + error + ") and could not be moved aside (" +
                   moveError + "); it is left untouched. The game plays on in memory with the " + Values(rows.size()) +
                   " that could be read, and nothing is written while it runs.");
        return;
    }
    movedAside_ = aside;
    salvaged_ = rows.size();
    // The salvaged rows are queued like ordinary changes, so if the fresh file cannot be opened or
    // written yet, they wait for the next retry.
    for (const auto& [key, value] : rows) pending_[key] = value;
    Log::Error("The preference store " + path_ + " is damaged (" + error + "); it was moved to " + *aside + ", and the " +
               Values(rows.size()) + " that could still be read were carried into a fresh store.");
    PreferenceFile::Problem problem = PreferenceFile::Problem::None;
    std::string openError;
    file_ = PreferenceFile::Open(path_, kBusyTimeoutMs, problem, openError);
    if (!file_) ReportWriteFailure(openError);
    Flush();
}

// Three cases: a missing file is created by a later retry, a readable one supplies its values and
// is retried, and an unreadable one is never written, because its stored values are unknown.
void PreferenceStore::KeepUnavailable(const std::string& error) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        Log::Error("The preference store " + path_ + " cannot be created (" + error +
                   "); the game plays on in memory and tries to create it again at every save.");
        failing_ = true;
        return;
    }
    StoredRows rows;
    std::string readError;
    if (PreferenceFile::Salvage(path_, rows, readError)) {
        values_ = std::move(rows);
        Log::Error("The preference store " + path_ + " cannot be opened for writing (" + error +
                   "); it is left in place. The game plays on with its " + Values(values_.size()) +
                   " in memory and tries to write again at every save.");
        // Marks the failure as already logged, so the next failed write stays quiet and the first
        // successful one reports the recovery.
        failing_ = true;
        return;
    }
    fileWritable_ = false;
    Log::Error("The preference store " + path_ + " cannot be read (" + error +
               "); it is left untouched and nothing is written to it while the game runs, so no stored value is "
               "replaced. The game plays on in memory with default values.");
}

PreferenceStore::~PreferenceStore() {
    // Flush does not look at the retry pause, so this is a real last attempt even just after a
    // failure.
    if (Flush()) return;
    Log::Error(std::to_string(pendingWrites()) + " preference change(s) could not be written to " + path_ +
               " and are lost as the game ends.");
}

// ------------------------------------------------------------------------------------ reads

bool PreferenceStore::Reject(std::string_view key, const StoredValue& value, const std::string& wanted) const {
    // The key alone is remembered, so a bad value is logged once even if several readers ask for
    // different ranges. Change and DeleteAll forget the key, and a later bad value is logged anew.
    if (!reported_.emplace(key).second) return true;
    Log::Error("Preference \"" + std::string(key) + "\" holds " + value.Describe() + ", not " + wanted +
               "; the default is used and the stored value is kept until the game writes this key.");
    return true;
}

PreferenceStore::IntRead PreferenceStore::ReadInt(std::string_view key, int defaultValue, int min, int max) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {defaultValue, false};
    const StoredValue& v = it->second;
    // The range is tested on the stored 64-bit number before narrowing. With the full int range, a
    // stored 5000000000 exceeds 2147483647 and gives the default with rejected set, instead of a
    // wrapped number.
    if (v.kind == StoredValue::Kind::Integer && v.integer >= min && v.integer <= max)
        return {static_cast<int>(v.integer), false};
    Reject(key, v, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return {defaultValue, true};
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    // Other kinds are not converted: a stored integer 7 gives the default, not "7".
    if (it->second.kind == StoredValue::Kind::Text) return it->second.text;
    Reject(key, it->second, "a text");
    return std::string(defaultValue);
}

// Hands out the stored value whatever its kind, without the checks and logging of the typed reads.
std::optional<StoredValue> PreferenceStore::Value(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// ------------------------------------------------------------------------------------ writes

void PreferenceStore::SetInt(std::string_view key, int value) { Change(key, StoredValue::Integer(value)); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Change(key, StoredValue::Text(std::string(value)));
}
void PreferenceStore::DeleteKey(std::string_view key) { Change(key, std::nullopt); }

// The clear replaces all earlier pending changes. In a batch that sets A, deletes all and sets B,
// the file is cleared and then receives only B.
void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    reported_.clear();
    clearPending_ = fileWritable_;
    AfterChange();
}

void PreferenceStore::Change(std::string_view key, std::optional<StoredValue> value) {
    // Copied here, because the value is moved into the pending set below.
    if (value) values_.insert_or_assign(std::string(key), *value);
    else if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto it = reported_.find(key); it != reported_.end()) reported_.erase(it);
    // One entry per key, so the last change wins: setting a key three times in a batch writes one
    // row. A deletion is kept as an entry without a value, so that it reaches the file.
    if (fileWritable_) pending_.insert_or_assign(std::string(key), std::move(value));
    AfterChange();
}

void PreferenceStore::EndBatch() {
    // Batches nest: going from depth 2 to 1 writes nothing, and from 1 to 0 writes everything
    // queued. An unmatched call is ignored.
    if (batchDepth_ > 0 && --batchDepth_ == 0) AfterChange();
}

// After a failure at 10.0 s, a change at 10.4 s is only queued, while one at 11.2 s tries again
// with everything pending. No timer runs, so queued changes wait for a later change, an explicit
// Flush or the destructor.
void PreferenceStore::AfterChange() {
    if (batchDepth_ > 0 || pendingWrites() == 0) return;
    // After a failure, writes are retried at most once a second (a locked store makes each try wait).
    if (failing_ && std::chrono::steady_clock::now() < nextRetry_) return;
    Flush();
}

// The file's rows are not read again: the map in memory stays the reference, and only pending keys
// are written, so other rows in the file remain as they are.
bool PreferenceStore::Reconnect() {
    PreferenceFile::Problem problem = PreferenceFile::Problem::None;
    std::string error;
    file_ = PreferenceFile::Open(path_, kRetryBusyTimeoutMs, problem, error);
    if (!file_) ReportWriteFailure(error);
    return file_ != nullptr;
}

bool PreferenceStore::Flush() {
    if (pendingWrites() == 0) return true;
    // Writing now would commit part of a batch, so the changes stay queued and the caller is told
    // that they are not written.
    if (batchDepth_ > 0) return false;
    if (!file_ && !Reconnect()) return false;
    std::string error;
    // On failure the pending set and the clear flag stay untouched, so the next attempt repeats
    // the complete set.
    if (!file_->Write(pending_, clearPending_, error)) {
        ReportWriteFailure(error);
        return false;
    }
    pending_.clear();
    clearPending_ = false;
    if (failing_) Log::Info("The preference store " + path_ + " takes writes again; every kept value is written.");
    failing_ = false;
    return true;
}

void PreferenceStore::ReportWriteFailure(const std::string& error) {
    // Set before the early return, so each failure pushes the next retry back, while only the
    // first of a series is logged.
    nextRetry_ = std::chrono::steady_clock::now() + kRetryPause;
    if (failing_) return;
    failing_ = true;
    Log::Error("Could not write " + std::to_string(pendingWrites()) + " preference change(s) to " + path_ + " (" + error +
               "); they are kept in memory and written again at the next save.");
}

// ------------------------------------------------------------------------------------ facade

namespace {
PreferenceStore*& Active() {
    static PreferenceStore* store = nullptr;
    return store;
}
PreferenceStore& Need() {
    // The fallback is created once and kept until the program ends, so calling Use with null later
    // returns to the same in-memory values.
    if (!Active()) {
        // Tests and tools that never opened a store still get working preferences.
        static std::unique_ptr<PreferenceStore> fallback = PreferenceStore::Open(":memory:");
        Active() = fallback.get();
    }
    return *Active();
}
} // namespace

// Only the pointer is kept: the caller owns the store and must keep it alive until another one, or
// null, is set.
void Preferences::Use(PreferenceStore* store) { Active() = store; }
// Never null. A Batch holds on to this pointer, so it ends on the store where it began even if Use
// is called in between.
PreferenceStore* Preferences::store() { return &Need(); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Need().GetInt(key, defaultValue); }
int Preferences::GetInt(std::string_view key, int defaultValue, int min, int max) {
    return Need().GetInt(key, defaultValue, min, max);
}
PreferenceStore::IntRead Preferences::ReadInt(std::string_view key, int defaultValue, int min, int max) {
    return Need().ReadInt(key, defaultValue, min, max);
}
void Preferences::SetInt(std::string_view key, int value) { Need().SetInt(key, value); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Need().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) { Need().SetString(key, value); }
bool Preferences::HasKey(std::string_view key) { return Need().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Need().DeleteKey(key); }
void Preferences::DeleteAll() { Need().DeleteAll(); }
// Goes straight to Flush, past the one-second retry pause; inside a batch it writes nothing yet.
void Preferences::Save() { Need().Flush(); }

} // namespace engine
